#pragma once

#include <QComboBox>

#include <cstddef>
#include <optional>

class QTreeWidget;

namespace recipe {

// A combo box of the ingredient table's named rows (the trimmed name of each row whose name is not
// blank, in table order), for choosing the ingredient on hand. It follows the table: rows added,
// removed, edited or a table filled anew are listed the next time the event loop runs, or at once
// when row() is asked or the list is opened first.
//
// The choice stays on the same ingredient while the table changes: the row with the chosen name
// nearest to where it was (rows added or removed above it move it). When no row has that name any
// more (another recipe, the name edited), the first named row is chosen; an empty table, or one
// without a named row, leaves nothing chosen.
class IngredientChoice : public QComboBox {
    Q_OBJECT

public:
    explicit IngredientChoice(const QTreeWidget &table, QWidget *parent = nullptr);

    // The chosen row, as an index into the table's rows (blank rows counted); none when nothing is
    // chosen.
    std::optional<std::size_t> row();

protected:
    void showPopup() override;

private:
    void list_again_later();
    void list_rows();

    const QTreeWidget &table;
    bool stale = true;
};

} // namespace recipe

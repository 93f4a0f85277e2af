#pragma once

#include "scripted_dialogs.h"

#include "ingredient_dialog.h"
#include "recipe_list.h"
#include "recipe_scaler_app.h"
#include "recipe_search_field.h"

#include <QByteArray>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include <chrono>
#include <memory>

namespace recipe::testing {

using Row = QStringList; // name, amount, unit

// The real window on a store file in a fresh temporary folder, with scripted dialogs. Widgets are
// found the way a user finds them: by their object names and button texts.
class WindowUnderTest {
public:
    // The store file lives at store_name inside a fresh temporary folder; an absolute store_name
    // (another window's store_path()) puts a second window on the same store.
    explicit WindowUnderTest(const QString &store_name = QStringLiteral("recipes.json"));
    ~WindowUnderTest();

    // Writes the store file before start().
    void write_store(const QByteArray &bytes);
    // Builds and shows the window, and waits until the list shows the store's recipes.
    void start();
    // Builds and shows the window without waiting for the store to be read.
    void open();

    QString store_path() const { return QFileInfo(store_name).isAbsolute() ? store_name : dir.filePath(store_name); }
    QString file_path(const QString &name) const { return dir.filePath(name); }
    QByteArray store_bytes() const;
    bool store_exists() const;

    RecipeList *list() const;
    RecipeSearchField *search() const;
    QLineEdit *recipe_name() const;
    QLineEdit *original_servings() const;
    QLineEdit *people_eating() const;
    QTreeWidget *table() const;
    QPlainTextEdit *directions() const;
    QPlainTextEdit *notes() const;
    QLineEdit *source() const;
    QPlainTextEdit *output() const;
    QPushButton *button(const QString &text) const;

    void click(const QString &button_text);
    // Selects all of the entry's text and types over it, as a user does.
    static void type_into(QLineEdit *entry, const QString &text);
    void pick(const QString &recipe_name);
    // Where the entry is in the list's viewport; empty when it is not shown.
    QRect entry_rect(const QString &recipe_name) const;
    QStringList list_names() const; // as shown, under the search text
    QString selected_name() const; // empty when nothing is selected
    QList<Row> table_rows() const;
    // Appends a row the way the ingredient dialog does.
    void add_row(const QString &name, double amount, const QString &unit = {});
    void click_row(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void double_click_row(int row);
    // The ingredient dialog that is open now, or nullptr.
    IngredientDialog *open_dialog() const;

    QList<ShownBox> take_boxes();

    QTemporaryDir dir;
    QString store_name;
    std::chrono::milliseconds store_lock_timeout = RecipeStore::default_lock_timeout; // read by start()
    ScriptedDialogs dialogs;
    std::unique_ptr<RecipeScalerApp> app;
    QWidget *root = nullptr; // the window, once open() built it
};

// Store file bytes holding the given recipes, each given as its JSON text, in that order.
QByteArray store_with(const QList<std::pair<QString, QByteArray>> &recipes_as_json);

} // namespace recipe::testing

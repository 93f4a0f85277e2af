#pragma once

#include <QPlainTextEdit>

#include <optional>

class QTextBlock;

namespace recipe {

// The Directions area: plain text, one step per line, with each step's number in a margin on its
// left, as the scaled text and the printed page number it. Blank lines are no steps and get no
// number, so a step that wraps onto several screen lines is still seen as one.
class StepsEdit final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit StepsEdit(QWidget *parent = nullptr);

    // The number the line (block) has as a step, counted from 1; none for a blank line.
    std::optional<int> step_number(const QTextBlock &line) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class StepNumbers;
    // The margin as wide as the widest number the text can have.
    void fit_margin();
    int margin_width() const;
    void paint_numbers(QPaintEvent *event);

    QWidget *numbers;
};

} // namespace recipe

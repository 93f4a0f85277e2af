#include "steps_edit.h"

#include "unicode_text.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace recipe {

// The margin the numbers are painted in; the text area draws them.
class StepNumbers final : public QWidget {
public:
    explicit StepNumbers(StepsEdit *steps)
        : QWidget(steps)
        , steps(steps)
    { }

    QSize sizeHint() const override { return {steps->margin_width(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { steps->paint_numbers(event); }

private:
    StepsEdit *steps;
};

StepsEdit::StepsEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , numbers(new StepNumbers(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &StepsEdit::fit_margin);
    // Any edit can turn a blank line into a step or back, which renumbers the lines below it.
    connect(this, &QPlainTextEdit::updateRequest, numbers, [this](const QRect &rect, int dy) {
        if (dy != 0)
            numbers->scroll(0, dy);
        else
            numbers->update(0, rect.y(), numbers->width(), rect.height());
    });
    connect(this, &QPlainTextEdit::textChanged, numbers, qOverload<>(&QWidget::update));
    fit_margin();
}

void StepsEdit::fit_margin()
{
    setViewportMargins(margin_width(), 0, 0, 0);
    const QRect inside = contentsRect();
    numbers->setGeometry(inside.left(), inside.top(), margin_width(), inside.height());
}

namespace {

// How many steps the lines above this one hold.
int steps_before(const QTextBlock &line)
{
    int steps = 0;
    for (QTextBlock before = line.previous(); before.isValid(); before = before.previous())
        if (!is_blank(before.text()))
            ++steps;
    return steps;
}

} // namespace

std::optional<int> StepsEdit::step_number(const QTextBlock &line) const
{
    if (is_blank(line.text()))
        return std::nullopt;
    return steps_before(line) + 1;
}

int StepsEdit::margin_width() const
{
    // Room for the widest number the text can have, a point and a little space.
    const int widest = std::max(1, blockCount());
    return fontMetrics().horizontalAdvance(QString::number(widest) + QStringLiteral(". ")) + 4;
}

void StepsEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    fit_margin();
}

void StepsEdit::paint_numbers(QPaintEvent *event)
{
    QPainter painter(numbers);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int next = steps_before(block) + 1;
    for (int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
         block.isValid() && top <= event->rect().bottom(); block = block.next()) {
        const int height = int(blockBoundingRect(block).height());
        if (!is_blank(block.text())) {
            if (block.isVisible() && top + height >= event->rect().top())
                painter.drawText(0, top, numbers->width() - 4, fontMetrics().height(), Qt::AlignRight,
                                 QString::number(next) + u'.');
            ++next;
        }
        top += height;
    }
}

} // namespace recipe

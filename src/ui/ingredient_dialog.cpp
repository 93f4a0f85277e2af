/*
 * Builds a fixed-size form with three labelled fields, a hint line and Cancel/OK buttons, then
 * waits for one of three exits. OK, or Return in a field, runs on_ok inside run_guarded. on_ok
 * checks the amount, then its sign, then the name, and shows the first failure through the shared
 * UserDialogs while the dialog stays open. On success the callback is taken out, called once and
 * the dialog accepted. Cancel and Escape reject without ever calling the callback.
 */
#include "ingredient_dialog.h"

#include "amounts.h"
#include "app_constants.h"
#include "guarded_application.h"
#include "unicode_text.h"
#include "user_dialogs.h"
#include "widget_sizes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace recipe {

namespace {

// Adds a left-aligned label above a line edit holding `text`, then `space_below` pixels of fixed
// spacing. The edit's minimum width is text_width_for's measure of `characters` characters, so the
// content layout grows to fit it.
QLineEdit *add_entry(QVBoxLayout *layout, const QString &label, const QString &text, int characters, int space_below)
{
    auto *name = new QLabel(label);
    layout->addWidget(name, 0, Qt::AlignLeft);
    auto *entry = new QLineEdit;
    name->setBuddy(entry); // the label names the entry to screen readers
    entry->setMaxLength(std::numeric_limits<int>::max()); // not Qt's default 32767: no silent cut
    entry->setText(text);
    entry->setMinimumWidth(text_width_for(entry, characters));
    layout->addWidget(entry);
    layout->addSpacing(space_below);
    return entry;
}

} // namespace

IngredientDialog::IngredientDialog(QWidget *parent, UserDialogs &dialogs, Callback callback,
                                   const QString &initial_name, const QString &initial_amount,
                                   const QString &initial_unit)
    : QDialog(parent)
    , dialogs(dialogs)
    , callback(std::move(callback))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Ingredient"));

    auto *content = new QVBoxLayout(this);
    content->setContentsMargins(12, 12, 12, 12);
    content->setSpacing(0);
    // Fixed to the content's size: the dialog cannot be resized.
    content->setSizeConstraint(QLayout::SetFixedSize);

    name_var = add_entry(content, tr("Ingredient"), initial_name, 32, 8);
    amount_var = add_entry(content, tr("Amount"), initial_amount, 16, 8);
    unit_var = add_entry(content, tr("Unit"), initial_unit, 20, 12);
    content->addWidget(new QLabel(tr("Amounts can be 2, 1/2, or 1 1/2")), 0, Qt::AlignLeft);
    content->addSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    auto *cancel = new QPushButton(tr("Cancel"));
    auto *ok = new QPushButton(tr("OK"));
    // Return belongs to on_ok in the fields; on a focused button it presses that button (see
    // keyPressEvent), so Return on Cancel cancels.
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addSpacing(8);
    buttons->addWidget(ok);
    content->addLayout(buttons);
    content->setAlignment(buttons, Qt::AlignRight);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The OK click runs on_ok through run_guarded, the same wrapper that the Return path in
    // keyPressEvent uses, so both routes behave alike.
    connect(ok, &QPushButton::clicked, this, [this] { run_guarded([this] { on_ok(); }); });

    // The name field takes the focus at start, so typing starts there and Return runs on_ok rather
    // than a button.
    name_var->setFocus();
}

void IngredientDialog::show_error(const QString &message)
{
    dialogs.error(this, APP_TITLE, message);
}

void IngredientDialog::on_ok()
{
    const QString name = trimmed(name_var->text());
    const QString unit = trimmed(unit_var->text());
    // The text is trimmed before amount_text_value reads it; nullopt means the text could not be
    // read as an amount.
    const std::optional<double> amount = amount_text_value(trimmed(amount_var->text()));
    if (!amount) {
        show_error(tr("Amount must be a number like 2, 1/2, or 1 1/2."));
        return;
    }
    // Written as a negated comparison so that zero, negatives and NaN are all rejected, since any
    // comparison with NaN is false.
    if (!(*amount > 0)) {
        show_error(tr("Amount must be greater than 0."));
        return;
    }
    // The name is checked after the amount, so with both wrong only the amount message shows; the
    // unit may stay blank.
    if (name.isEmpty()) {
        show_error(tr("Ingredient name cannot be blank."));
        return;
    }
    // Taken out first: the values are handed over at most once, however often OK is pressed.
    const Callback hand_over = std::exchange(callback, nullptr);
    // hand_over is empty if no callback was given or it was already used; accept() still runs
    // either way.
    if (hand_over)
        hand_over(name, *amount, unit);
    // Closing with accept(); with WA_DeleteOnClose set, the dialog is then deleted, so nothing
    // here should touch members afterwards.
    accept();
}

void IngredientDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused Cancel or OK is clicked, which goes through its clicked connection (reject or
        // the guarded on_ok). Return is never passed on to QDialog's own default-button handling.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
        run_guarded([this] { on_ok(); });
        return;
    case Qt::Key_Escape:
        reject();
        return;
    // Every other key keeps QDialog's handling.
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace recipe

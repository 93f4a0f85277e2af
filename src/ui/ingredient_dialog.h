#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace recipe {

class UserDialogs;

// The modal window that asks for one ingredient. Open it with open(): the caller returns at once
// and the callback does the rest, at most once, when OK succeeds. It deletes itself on closing.
class IngredientDialog : public QDialog {
    Q_OBJECT

public:
    using Callback = std::function<void(const QString &name, double amount, const QString &unit)>;

    IngredientDialog(QWidget *parent, UserDialogs &dialogs, Callback callback, const QString &initial_name = {},
                     const QString &initial_amount = {}, const QString &initial_unit = {});

    // The OK button and the Return key in a field: checks the fields in order, shows the first
    // failure and stays open, or hands the values to the callback and closes. (Return on a focused
    // button presses that button.)
    void on_ok();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void show_error(const QString &message);

    UserDialogs &dialogs;
    Callback callback;
    QLineEdit *name_var = nullptr;
    QLineEdit *amount_var = nullptr;
    QLineEdit *unit_var = nullptr;
};

} // namespace recipe

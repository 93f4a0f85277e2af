#include "qt_user_dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace recipe {

namespace {

std::optional<QString> run_file_dialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.name_filters);
    dialog.setDefaultSuffix(request.default_suffix);
    if (!request.initial_name.isEmpty())
        dialog.selectFile(request.initial_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtUserDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void QtUserDialogs::error(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

void QtUserDialogs::about(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::about(parent, title, text);
}

bool QtUserDialogs::question(QWidget *parent, const QString &title, const QString &text, QuestionDefault default_answer)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 default_answer == QuestionDefault::yes ? QMessageBox::Yes : QMessageBox::No) ==
        QMessageBox::Yes;
}

Choice QtUserDialogs::choose(QWidget *parent, const ChoiceRequest &request)
{
    QMessageBox box(QMessageBox::Question, request.title, request.text, QMessageBox::NoButton, parent);
    QList<std::pair<QAbstractButton *, Choice>> buttons;
    for (const Choice choice : request.choices) {
        QAbstractButton *button = nullptr;
        switch (choice) {
        case Choice::save:
            button = box.addButton(QMessageBox::Save);
            break;
        case Choice::discard:
            button = box.addButton(QMessageBox::Discard);
            break;
        case Choice::cancel:
            button = box.addButton(QMessageBox::Cancel);
            box.setEscapeButton(button);
            break;
        case Choice::replace:
            button = box.addButton(QCoreApplication::translate("QtUserDialogs", "&Replace"), QMessageBox::AcceptRole);
            break;
        case Choice::keep_both:
            button = box.addButton(QCoreApplication::translate("QtUserDialogs", "&Keep Both"), QMessageBox::AcceptRole);
            break;
        }
        if (choice == request.default_choice)
            box.setDefaultButton(qobject_cast<QPushButton *>(button));
        buttons.append({button, choice});
    }
    box.exec();
    for (const auto &[button, choice] : buttons)
        if (box.clickedButton() == button)
            return choice;
    return Choice::cancel;
}

std::optional<QString> QtUserDialogs::open_file(QWidget *parent, const FileDialogRequest &request)
{
    return run_file_dialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUserDialogs::save_file(QWidget *parent, const FileDialogRequest &request)
{
    return run_file_dialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtUserDialogs::ask_text(QWidget *parent, const TextRequest &request)
{
    bool accepted = false;
    QString text =
        QInputDialog::getText(parent, request.title, request.label, QLineEdit::Normal, request.initial_text, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

void QtUserDialogs::set_clipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace recipe

#include "qt_user_dialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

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

bool QtUserDialogs::question(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
        QMessageBox::Yes;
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

bool QtUserDialogs::open_link(const QUrl &link)
{
    return QDesktopServices::openUrl(link);
}

void QtUserDialogs::print_preview(QWidget *parent, const QString &title, const QTextDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter *target) { document.print(target); });
    preview.exec();
}

} // namespace recipe

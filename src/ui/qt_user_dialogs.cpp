/*
 * Implements UserDialogs with Qt's standard dialogs. Message boxes go through QMessageBox. choose
 * builds a box from the requested choices. The single-file pickers share run_file_dialog, while
 * open_files_and_folders reworks Qt's non-native dialog so that files and folders can be picked
 * together. report shows a read-only text with Copy All, and print_preview renders a QTextDocument
 * through QPrintPreviewDialog. Every method that shows a window runs it modally and returns after
 * it closes, with cancellation coming back as nullopt, false or Choice::cancel.
 */
#include "qt_user_dialogs.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace recipe {

namespace {

// In open mode only an existing file is accepted; in save mode any name is. initial_name is
// preselected only when non-empty. Cancelling or an empty selection gives nullopt; otherwise the
// result is the first selected path.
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
    // The box starts with no buttons; they are added in the request's order, and Cancel also
    // becomes the Escape button.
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
    // The clicked button is matched against the recorded pairs. For example, with save, discard
    // and cancel offered, Escape clicks Cancel and gives Choice::cancel; a close that matches no
    // pair also gives Choice::cancel.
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
    // Cancelling gives nullopt, whereas accepting an empty field returns an empty string.
    bool accepted = false;
    QString text =
        QInputDialog::getText(parent, request.title, request.label, QLineEdit::Normal, request.initial_text, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

std::optional<QStringList> QtUserDialogs::open_files_and_folders(QWidget *parent, const FileDialogRequest &request)
{
    // The desktop's dialogs choose files or one folder, never both: Qt's own dialog does, once its
    // views take several rows and Open accepts whatever is selected, folders included. Without a
    // selection (a name typed in), Open works as usual.
    QFileDialog dialog(parent, request.title);
    // The views and button box are found by object name among the dialog's own child widgets. If
    // the Open button is not found, the dialog keeps its stock behaviour.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(request.name_filters);
    QStringList chosen;
    const QList<QAbstractItemView *> views = dialog.findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views)
        if (view->objectName() == u"listView" || view->objectName() == u"treeView")
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (open) {
        // Every existing connection of Open is removed, leaving the lambda below as its only
        // handler.
        open->disconnect();
        QObject::connect(open, &QPushButton::clicked, &dialog, [&dialog, &chosen, &views] {
            for (QAbstractItemView *view : views) {
                // Rows are read from the list view only; selectedRows gives one index per row, and
                // FilePathRole gives its full path.
                if (view->objectName() != u"listView" || !view->selectionModel())
                    continue;
                for (const QModelIndex &row : view->selectionModel()->selectedRows())
                    chosen.push_back(row.data(QFileSystemModel::FilePathRole).toString());
            }
            // accept() is virtual, so even through the QDialog cast the file dialog's own accept
            // reads a typed name. done() closes at once with the collected paths and skips the
            // file dialog's checks.
            if (chosen.isEmpty())
                static_cast<QDialog &>(dialog).accept(); // a typed name: the dialog's own reading of it
            else
                static_cast<QDialog &>(dialog).done(QDialog::Accepted);
        });
    }
    // When the Open lambda collected nothing, the dialog's selectedFiles is used; when that is
    // empty too, nullopt is returned.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (chosen.isEmpty())
        chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

void QtUserDialogs::report(QWidget *parent, const QString &title, const QString &text)
{
    // The dialog lives on the stack, so the Copy All lambda may capture `text` by reference:
    // exec() returns before report does. Lines are not wrapped, and the Close button rejects the
    // dialog.
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *view = new QPlainTextEdit(text);
    view->setObjectName(QStringLiteral("report_text"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(view);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton *copy =
        buttons->addButton(QCoreApplication::translate("QtUserDialogs", "Copy All"), QDialogButtonBox::ActionRole);
    QObject::connect(copy, &QPushButton::clicked, &dialog, [this, &text] { set_clipboard(text); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(720, 460);
    dialog.exec();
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
    // The document's title metadata becomes the printer's document name.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // paintRequested is emitted whenever the preview repaints its pages; the lambda prints the
    // caller's document onto the given printer, which needs the document to outlive exec().
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter *target) { document.print(target); });
    preview.exec();
}

} // namespace recipe

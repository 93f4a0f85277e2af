#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextDocument;
class QUrl;
class QWidget;

namespace recipe {

struct FileDialogRequest {
    QString title;
    QStringList name_filters; // "Text Files (*.txt)", in the order shown
    QString default_suffix; // without the point; empty for an open dialog
    QString initial_name;
};

struct TextRequest {
    QString title;
    QString label; // the question above the entry field
    QString initial_text;
};

// Which answer of a yes/no question Return gives.
enum class QuestionDefault { yes, no };

// The answers of a question with more than two, each one button.
enum class Choice { save, discard, replace, keep_both, cancel };

struct ChoiceRequest {
    QString title;
    QString text;
    QList<Choice> choices; // in the order shown; always holds cancel
    Choice default_choice; // the button Return presses
};

// Everything the window asks of the user or hands to the desktop outside its own widgets: message
// boxes, file dialogs, a line of text to enter, the clipboard, the browser and the printer. One seam, so tests can
// script the answers.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void error(QWidget *parent, const QString &title, const QString &text) = 0;
    // The About box: rich text (name, version, licence) beside the program's icon.
    virtual void about(QWidget *parent, const QString &title, const QString &text) = 0;
    // True only for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text,
                          QuestionDefault default_answer) = 0;
    // The button the user pressed; cancel when the box is closed or Escape pressed.
    virtual Choice choose(QWidget *parent, const ChoiceRequest &request) = 0;
    // The chosen path, or nullopt when the user cancels.
    virtual std::optional<QString> open_file(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual std::optional<QString> save_file(QWidget *parent, const FileDialogRequest &request) = 0;
    // Any number of files and folders at once (Import Collection); nullopt when the user cancels.
    virtual std::optional<QStringList> open_files_and_folders(QWidget *parent, const FileDialogRequest &request) = 0;
    // The text entered, or nullopt when the user cancels.
    virtual std::optional<QString> ask_text(QWidget *parent, const TextRequest &request) = 0;
    virtual void set_clipboard(const QString &text) = 0;
    // A long plain-text report (the summary of Import Collection) that the user can read, select and
    // copy; returns when it is closed.
    virtual void report(QWidget *parent, const QString &title, const QString &text) = 0;
    // Opens an http or https link in the desktop's browser; false when the desktop could not.
    virtual bool open_link(const QUrl &link) = 0;
    // Shows the document as it prints, with the printer's settings; the user prints it from there
    // or closes the preview.
    virtual void print_preview(QWidget *parent, const QString &title, const QTextDocument &document) = 0;
};

} // namespace recipe

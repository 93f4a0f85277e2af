#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
// boxes, file dialogs, a line of text to enter and the clipboard. One seam, so tests can script the answers.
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
    // The text entered, or nullopt when the user cancels.
    virtual std::optional<QString> ask_text(QWidget *parent, const TextRequest &request) = 0;
    virtual void set_clipboard(const QString &text) = 0;
};

} // namespace recipe

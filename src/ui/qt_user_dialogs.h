/*
 * Declares the Qt-backed UserDialogs, marked final; it declares no fields, so one instance can
 * serve every window.
 */
#pragma once

#include "user_dialogs.h"

namespace recipe {

// The desktop's own message boxes, file dialogs and clipboard.
class QtUserDialogs final : public UserDialogs {
public:
    void information(QWidget *parent, const QString &title, const QString &text) override;
    void error(QWidget *parent, const QString &title, const QString &text) override;
    void about(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text, QuestionDefault default_answer) override;
    // Returns Choice::cancel when the box closes without one of the offered buttons.
    Choice choose(QWidget *parent, const ChoiceRequest &request) override;
    std::optional<QString> open_file(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> save_file(QWidget *parent, const FileDialogRequest &request) override;
    // Returns the chosen files and folders together, or nullopt when cancelled or nothing was
    // chosen.
    std::optional<QStringList> open_files_and_folders(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> ask_text(QWidget *parent, const TextRequest &request) override;
    void set_clipboard(const QString &text) override;
    void report(QWidget *parent, const QString &title, const QString &text) override;
    bool open_link(const QUrl &link) override;
    void print_preview(QWidget *parent, const QString &title, const QTextDocument &document) override;
};

} // namespace recipe

// The program's entry: one window, its store beside the executable, the desktop's real dialogs.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "guarded_application.h"
#include "platform_setup.h"
#include "qt_user_dialogs.h"

#include <QDir>
#include <QWidget>

int main(int argc, char *argv[])
{
    recipe::GuardedApplication application(argc, argv);
    QWidget root;
    recipe::declare_dpi_awareness();
    recipe::select_plain_style();

    recipe::QtUserDialogs dialogs;
    const QString recipe_file = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(recipe::DEFAULT_FILE);
    recipe::RecipeScalerApp app(root, recipe_file, dialogs);
    root.show();
    return QApplication::exec();
}

// One program runs every window test class, inside the application class that main uses.
#include "guarded_application.h"

int run_text_helpers_tests(int argc, char *argv[]);
int run_guarded_application_tests(int argc, char *argv[]);
int run_recipe_list_tests(int argc, char *argv[]);
int run_main_window_tests(int argc, char *argv[]);
int run_editor_tests(int argc, char *argv[]);
int run_ingredient_dialog_tests(int argc, char *argv[]);
int run_scaling_tests(int argc, char *argv[]);
int run_text_files_tests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    // The application object is built once, before any test runs, and stays alive for every
    // runner; each runner gets the same argc and argv.
    recipe::GuardedApplication application(argc, argv);
    int failures = 0;
    for (const auto run :
         {run_text_helpers_tests, run_guarded_application_tests, run_recipe_list_tests, run_main_window_tests,
          run_editor_tests, run_ingredient_dialog_tests, run_scaling_tests, run_text_files_tests})
        failures += run(argc, argv);
    // Failures from all runners are summed, so the exit code is 1 if that sum is not zero, and 0
    // otherwise.
    return failures == 0 ? 0 : 1;
}

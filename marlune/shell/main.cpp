// The editor's program entry; the steps are in Uruchamianie.
#include "Unit1.h"
#include "Aplikacja.h"
#include "Uruchamianie.h"

int main(int argc, char *argv[])
{
    return marlune::uruchom_program(argc, argv, [](int &c, char **v) -> std::unique_ptr<QApplication> {
        return std::make_unique<marlune::Aplikacja>(c, v);
    });
}

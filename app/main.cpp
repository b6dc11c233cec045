#include "app/App.h"

int main(int argc, char** argv) {
    return hordeway::RunApp(argc, argv);
}

/*
 * Hands the command line to RunApp and returns its status.
 */
#include "app/lib/App.h"

int main(int argc, char** argv) { return kickback::RunApp(argc, argv); }

/*
 * Runs the application on standard error and returns its exit code.
 */
#include <iostream>

#include "postbox/PostboxApp.h"

int main(int argc, char* argv[]) { return Dravenco::PostboxApp(std::cerr).InitInstance(argc, argv); }

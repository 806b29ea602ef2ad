/*
 * Supplies the program's entry point, which creates and runs the application.
 */
#include "app/TheApp.h"

wxIMPLEMENT_APP(Dravenco::TheApp);

/*
 * Starts the program through app::run, whose result becomes the exit status.
 */
#include "app/GameScenes.h"
#include "app/Run.h"

int main(int argc, char** argv) { return app::run(argc, argv, game::setup_scenes); }

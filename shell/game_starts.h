#pragma once

// Registers the game's starts with the headless runner. Each begins with the title screen,
// as a launch does, and puts the asked-for screen over the screens that lead to it:
//   title                                  the title screen (the runner's default)
//   select   [mode]                        level selection over the title
//   game     [mode] [level]                the game screen over the title and level selection
//   settings [mode] [level]                settings over level selection, or over the game
//                                          screen when a level is given
//   help                                   the help screen over the title
//   stats                                  today's statistics over My puzzles
//   today                                  today's puzzle on the game screen over My puzzles
// mode is "relax" (the default) or "challenge"; level is 1 to 100 (default 1).
void registerGameScreens();

#pragma once

// Points the resource root at the assets installed with the game, when the program runs from
// an installed tree (QUILVANE_INSTALLED_ASSETS, relative to the program's own folder);
// elsewhere, as in the build tree, the engine's own choice stays. True if it moved the root.
bool useInstalledAssets();

#pragma once

#include "platform/scene/application.h"

#include <functional>
#include <memory>
#include <string>

// The application object: the surface it asks for and the launch steps. Going to the
// background stops the frame loop and coming back restarts it (the base's handlers), and
// neither touches the sound, the store or the ads.
class GameApp : public platform::Application {
public:
    ~GameApp() override = default;
    bool onLaunch(platform::Stage& stage) override;
    void prepareLaunch(platform::Stage& stage) override;
    platform::SurfaceAttributes surfaceAttributes() const override;
    std::string windowTitle() const override { return "Quilvane"; }

private:
    bool prepared_ = false;
};

// The one application of the process. Storing a new one destroys the one held before.
std::unique_ptr<GameApp>& applicationHolder();

// What the platform calls first: logs the start and puts a new GameApp in the holder.
void startGameApp();

// The services the game runs from every frame: ad network callbacks (with its overlay) and
// HTTP responses. The game's launch and the headless runner both call it once per stage.
void attachGameServices(platform::Stage& stage);

// The title screen `title` makes, or, while another copy of the game holds the settings
// folder, the screen that says so and opens the title once the folder is free.
std::unique_ptr<platform::Scene>
titleUnlessOpenElsewhere(std::function<std::unique_ptr<platform::Scene>()> title);

// The ad network with the game's three units, started as the launch does first.
void startGameAdNetwork();

// The search paths every resource is named below.
void useGameSearchPaths();

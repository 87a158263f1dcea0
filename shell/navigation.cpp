#include "shell/navigation.h"

#include "game/game_layer.h"
#include "help/tutorial_layer.h"
#include "platform/scene/stage.h"
#include "select/level_layer.h"
#include "settings/settings_layer.h"
#include "title/top_layer.h"

using namespace platform;

namespace {

constexpr double kFlipSeconds = 1.0;

// Settings come in with a vertical flip, every other screen with a horizontal one.
Transition flipFor(Destination destination) {
    return destination == Destination::Settings ? Transition::flipVertical(kFlipSeconds)
                                                : Transition::flipHorizontal(kFlipSeconds);
}

} // namespace

std::unique_ptr<Scene> newTitleScreen() {
    return TopLayer::createScene();
}

std::unique_ptr<Scene> newScreen(Destination destination) {
    switch (destination) {
    case Destination::LevelSelection:
        return LevelLayer::createScene();
    case Destination::Game:
        return GameLayer::createScene();
    case Destination::Settings:
        return SettingsLayer::createScene();
    case Destination::Help:
        return TutorialLayer::createScene();
    }
    return nullptr;
}

void useGameNavigation() {
    setScreenOpener([](Destination destination) {
        if (Stage* stage = Stage::current())
            stage->pushScene(newScreen(destination), flipFor(destination));
    });
}

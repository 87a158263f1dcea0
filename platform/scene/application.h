#pragma once

#include "platform/scene/stage.h"
#include "platform/view/view.h"

#include <string>

namespace platform {

// The program's side of the application frame. runApplication opens the window with the
// app's surface attributes, calls onLaunch (which sets things up and runs the first scene),
// runs the frame loop until a screen ends the run, and reports the app going to the
// background (window minimised, mobile app switched away) and coming back.
class Application {
public:
    virtual ~Application() = default;
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // The name the window is given.
    virtual std::string windowTitle() const { return {}; }
    // False ends the program at once.
    virtual bool onLaunch(Stage& stage) = 0;
    // What onLaunch does first, before its first scene, for a start-up in short steps to call
    // in a step of its own just before onLaunch; onLaunch does it itself when it was not.
    virtual void prepareLaunch(Stage&) {}
    // By default the frame loop stops in the background and restarts in the foreground.
    virtual void onEnterBackground(Stage& stage) { stage.pauseFrames(); }
    virtual void onEnterForeground(Stage& stage) { stage.resumeFrames(); }
};

struct LaunchOptions {
    View::Options view;
    // The window opens as the last run left it (see View::Options::remembersPlacement).
    bool remembersWindow = true;
};

// Returns the process exit code: 0 after a normal end, 1 if the window or launch failed.
int runApplication(Application& app, LaunchOptions options = {});

} // namespace platform

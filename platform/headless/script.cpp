#include "platform/headless/script.h"

#include "platform/headless/headless_stage.h"
#include "platform/headless/tree_dump.h"

#include <SDL_image.h>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

bool readNumbers(std::istringstream& in, float* out, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return true;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

} // namespace

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string word;
        if (!(in >> word)) continue;
        ScriptStep step{};
        step.line = number;
        bool good = true;
        float v[4] = {};
        if (word == "tap" || word == "down" || word == "move" || word == "up") {
            step.kind = word == "tap"    ? ScriptStep::Kind::Tap
                        : word == "down" ? ScriptStep::Kind::Down
                        : word == "move" ? ScriptStep::Kind::Move
                                         : ScriptStep::Kind::Up;
            good = readNumbers(in, v, 2) && atEnd(in);
            step.from = {v[0], v[1]};
        } else if (word == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            good = readNumbers(in, v, 4);
            step.from = {v[0], v[1]};
            step.to = {v[2], v[3]};
            step.frames = 10;
            int frames = 0;
            if (good && (in >> frames)) step.frames = frames;
            good = good && step.frames > 0 && step.frames <= 100000 && atEnd(in);
        } else if (word == "key") {
            std::string name;
            step.kind = ScriptStep::Kind::KeyBack;
            good = (in >> name) && name == "back" && atEnd(in);
        } else if (word == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            good = (in >> step.seconds) && step.seconds >= 0 && step.seconds <= 3600 && atEnd(in);
        } else if (word == "frames") {
            step.kind = ScriptStep::Kind::Frames;
            good = (in >> step.frames) && step.frames >= 0 && step.frames <= 216000 && atEnd(in);
        } else if (word == "shot" || word == "dump") {
            step.kind = word == "shot" ? ScriptStep::Kind::Shot : ScriptStep::Kind::Dump;
            good = static_cast<bool>(in >> step.file) && atEnd(in);
        } else {
            good = false;
        }
        if (good)
            script.steps.push_back(step);
        else
            script.errors.push_back("line " + std::to_string(number) + ": cannot read \"" + raw +
                                    "\"");
    }
    return script;
}

bool playScript(HeadlessStage& h, const Script& script, std::string& error) {
    for (const ScriptStep& step : script.steps) {
        if (h.stage().hasEnded()) break;
        switch (step.kind) {
        case ScriptStep::Kind::Tap:
            h.tap(step.from);
            break;
        case ScriptStep::Kind::Down:
            h.down(step.from);
            h.frames(1);
            break;
        case ScriptStep::Kind::Move:
            h.move(step.from);
            h.frames(1);
            break;
        case ScriptStep::Kind::Up:
            h.up(step.from);
            h.frames(1);
            break;
        case ScriptStep::Kind::Drag:
            h.down(step.from);
            h.frames(1);
            for (int i = 1; i <= step.frames; ++i) {
                float f = static_cast<float>(i) / static_cast<float>(step.frames);
                h.move(step.from + (step.to - step.from) * f);
                h.frames(1);
            }
            h.up(step.to);
            h.frames(1);
            break;
        case ScriptStep::Kind::KeyBack:
            h.key(Key::Back);
            h.frames(1);
            break;
        case ScriptStep::Kind::Wait:
            h.wait(step.seconds);
            break;
        case ScriptStep::Kind::Frames:
            h.frames(step.frames);
            break;
        case ScriptStep::Kind::Shot: {
            SDL_Surface* frame = h.stage().captureDesignFrame();
            bool saved = frame && IMG_SavePNG(frame, step.file.c_str()) == 0;
            SDL_FreeSurface(frame);
            if (!saved) {
                error = "line " + std::to_string(step.line) + ": cannot write " + step.file;
                return false;
            }
            break;
        }
        case ScriptStep::Kind::Dump: {
            std::ofstream out(step.file);
            out << dumpStage(h.stage());
            if (!out) {
                error = "line " + std::to_string(step.line) + ": cannot write " + step.file;
                return false;
            }
            break;
        }
        }
    }
    return true;
}

} // namespace platform

/*
 * Checks the helpers that add a sprite or a label to a parent node in one call. The fixture draws
 * its own 400 by 300 picture into a temporary folder and points the shared resource lookup there,
 * so the expected scales follow from a known size. The old lookup settings are put back after each
 * test.
 */
#include "platform/base/log.h"
#include "platform/nodes/node.h"
#include "platform/resources/resource_paths.h"
#include "ui/ui_kit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

// Takes log lines and drops them, for the test that asks for an image that does not exist.
void ignoreLog(const char*, void*) {}

class UiKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        root_ =
            std::filesystem::temp_directory_path() / ("quilvane-uikit-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "images");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(s, (root_ / "images" / "wide.png").c_str()), 0);
        SDL_FreeSurface(s);
        // The lookup is shared by the whole process, so its old values must be read before the two
        // calls below replace them.
        savedRoot_ = resources().root();
        savedPaths_ = resources().searchPaths();
        resources().setRoot(root_.string());
        resources().setSearchPaths({"images"});
    }
    void TearDown() override {
        resources().setRoot(savedRoot_);
        resources().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

} // namespace

TEST_F(UiKitTest, SpriteIsScaledToTheWidthAndHeightAsked) {
    struct Case {
        float width, height, sx, sy;
    };
    // On the 400 by 300 picture, width 800 gives 800 / 400 = 2, and a height of 0 takes over the
    // width's scale. A height of 300 gives 300 / 300 = 1 on its own axis. With width 0 the height
    // is ignored and the picture keeps its size.
    for (Case c : {Case{800, 0, 2, 2}, Case{800, 600, 2, 2}, Case{800, 300, 2, 1},
                   Case{0, 900, 1, 1}, Case{25, 0, 0.0625f, 0.0625f}}) {
        auto parent = Node::create();
        Ref<Sprite> s = addSprite(*parent, "wide.png", {400, 1330}, c.width, c.height, -2);
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s->scaleX(), c.sx) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(s->scaleY(), c.sy) << c.width << "x" << c.height;
        EXPECT_EQ(s->position(), (Vec2{400, 1330}));
        EXPECT_EQ(s->zOrder(), -2);
        EXPECT_EQ(s->parent(), parent.get());
    }
}

TEST_F(UiKitTest, MissingImageAddsNothing) {
    setLogSink(ignoreLog, nullptr);
    auto parent = Node::create();
    EXPECT_FALSE(addSprite(*parent, "missing.png", {0, 0}, 800, 0, 0));
    // The parent must stay empty too, not hold a node without a picture.
    EXPECT_TRUE(parent->children().empty());
    setLogSink(nullptr, nullptr);
}

TEST_F(UiKitTest, LabelInArialAlignedLeftWithItsColourAndPlace) {
    auto parent = Node::create();
    Ref<Label> l = addLabel(*parent, "#coins", {60, 240}, {0, 0, 0, 255}, 22.5f, 0);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->style().font, "Arial");
    EXPECT_FLOAT_EQ(l->style().size, 22.5f);
    EXPECT_EQ(l->style().align, TextAlign::Left);
    EXPECT_EQ(l->color(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(l->position(), (Vec2{60, 240}));
    EXPECT_GT(l->contentSize().height, 20);
}

#pragma once

// One include for screens: nodes, menus, actions, particles, the stage and the app frame.
//
// A screen in brief (design units: 800 x 1400, origin lower left, y up):
//
//   class TitleLayer : public platform::Layer {
//   public:
//       static std::unique_ptr<platform::Scene> createScene() {
//           return platform::sceneWith<TitleLayer>(); // none if init() fails
//       }
//       bool init() override {
//           title_ = addChild(Label::createWithFont("Title", "fonts/sp-setofont.ttf", 88), 10);
//           title_->setPosition(400, 1220);            // labels and sprites: by their centre
//           addChild(RectNode::create({66, 0, 0, 255}, 800, 80), -1)
//               ->setPosition(0, 1320);                // rectangles: by the lower-left corner
//           auto menu = Menu::create();
//           menu->addButton(ImageButton::create("menuBG.png", "menuBG.png", "",
//                                               [this](Button&) { onPlay(); }));
//           menu->alignVertically();
//           menu->setPosition(400, 700);
//           addChild(std::move(menu));
//           enableTouches();   // onTouchesBegan / Moved / Ended / Cancelled
//           enableKeys();      // onKeyReleased(Key::Back) for Escape and the back key
//           scheduleUpdate();  // update(dt) every frame while this screen is on top
//           return true;
//       }
//       void onPlay() {
//           platform::Stage::current()->pushScene(NextLayer::createScene(),
//                                                 platform::Transition::flipHorizontal(1.0));
//       }
//   private:
//       platform::Ref<platform::Label> title_; // empty once the label is removed
//   };
//
// Ownership: addChild takes the node and returns a Ref; removeFromParent frees the node and
// its children at the next safe point and empties every Ref to them at once, so a handler
// may remove its own node or pop its own screen. Actions (MoveBy, MoveTo, JumpTo, Sequence,
// Call, DelayTime, callAfter) run on the node they are given to and end with it. Resource
// names are looked up under the search paths of platform::resources(), then under its root.
// A caption on a button: addCaption(button, text, font, size, colour).
#include "platform/actions/delay.h"
#include "platform/actions/moves.h"
#include "platform/actions/sequence.h"
#include "platform/menu/caption.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/menu/text_button.h"
#include "platform/menu/toggle_button.h"
#include "platform/nodes/frame_node.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/rect_node.h"
#include "platform/nodes/sprite.h"
#include "platform/particles/flower_emitter.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "platform/scene/stage.h"

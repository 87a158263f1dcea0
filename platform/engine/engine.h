#pragma once

// One include for screens: nodes, menus, actions, particles, the stage and the app frame.
#include "platform/actions/moves.h"
#include "platform/actions/sequence.h"
#include "platform/menu/image_button.h"
#include "platform/menu/menu.h"
#include "platform/menu/text_button.h"
#include "platform/menu/toggle_button.h"
#include "platform/nodes/label.h"
#include "platform/nodes/layer.h"
#include "platform/nodes/rect_node.h"
#include "platform/nodes/sprite.h"
#include "platform/particles/flower_emitter.h"
#include "platform/resources/resource_paths.h"
#include "platform/scene/application.h"
#include "platform/scene/stage.h"

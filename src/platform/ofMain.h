#pragma once

// Everything the game uses from the kit.
#include "platform/ofAppBaseWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofColor.h"
#include "platform/ofGraphics.h"
#include "platform/ofImage.h"
#include "platform/ofPixels.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofTexture.h"
#include "platform/ofTrueTypeFont.h"
#include "platform/ofUtils.h"

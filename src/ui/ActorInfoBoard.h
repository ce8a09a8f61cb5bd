#pragma once

#include "ui/InfoBoard.h"

// The one board shared by every enemy and summon.
class ActorInfoBoard final : public InfoBoard {};

#pragma once
// The purchase controller of the game-systems object, bound as a component singleton at start-up
// so that the shop screens can reach it. It lives with the in-app purchase code.
#include "online/iap/IAPController.h"

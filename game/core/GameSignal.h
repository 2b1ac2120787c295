/*
 * Gives the signal that carries no value its own type.
 */
#pragma once

#include "game/core/ValueSignal.h"

class GameSignal : public ValueSignal<> {};

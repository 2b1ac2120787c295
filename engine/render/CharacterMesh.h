// The default character body: a capsule torso with arms, a round head with ears and eyes,
// about 1.8 units tall, feet at the origin, facing -z (towards a camera looking along +z).
// Two blend shapes morph the head: 0 "RoundHead" (a fuller head, ears gone) and 1 "Female"
// (a slimmer head, ears gone, two hair buns). Both at 0 give the eared head. Vertex
// colours are white except the eyes, so the material colours the body.
#pragma once

#include "engine/render/Mesh.h"

namespace engine {

constexpr int kBlendShapeRoundHead = 0;
constexpr int kBlendShapeFemale = 1;

Mesh CreateCharacterMesh();
// Built once and kept for the life of the program.
const Mesh* SharedCharacterMesh();

}  // namespace engine

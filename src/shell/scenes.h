#pragma once

// The scene machine: runs the step of gameState.scene.
void RunScene();

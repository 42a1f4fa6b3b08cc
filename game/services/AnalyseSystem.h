#pragma once
// The win page's statistics block: how many players solved the level.
// An empty shell until the backend client is built: Active does nothing and the block stays hidden.
#include "engine/Object.h"

class AnalyseSystem : public engine::Component {
public:
    // newWin: this is the level's first win.
    void Active(int levelIndex, bool newWin) { (void)levelIndex, (void)newWin; }
};

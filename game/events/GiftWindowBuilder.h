#pragma once
// Builds the gift window under a canvas, hidden, filled from content/DataBases/Gifts.json:
//   <canvas>/Gifts                         the window's component (Zembrot::Eidi)
//   <canvas>/Gifts/Root                    the whole window, a shade that takes every press behind it
//   .../Root/Card                          the frame, with its Close button
//   .../Root/Card/Content                  Serie (the label), Egg0, Egg1, Egg2 (right to left), Recieve
//   .../Root/Card/Lock, .../Root/Card/NoMoreGifts   over the eggs
// An egg: BottomEgg, Whole, Bottom, Top1, Cap (TopEgg, Top2) and the gift's Picture and Name.
namespace engine {
class GameObject;
}
namespace Zembrot {
class Eidi;
}

Zembrot::Eidi& BuildGiftWindow(engine::GameObject& canvas);

#pragma once
// Development builds only: the gift window's test strip along the bottom of its parent (the main menu):
//   <parent>/GiftTest/Open, Reset, NextDay   buttons; Badge (a gift is available), Collected, Days
#ifdef OTAGH_DEVELOPMENT
namespace engine {
class GameObject;
}
namespace Zembrot {
class Eidi;
class Test;
}

Zembrot::Test& BuildGiftTest(engine::GameObject& parent, Zembrot::Eidi& window);
#endif

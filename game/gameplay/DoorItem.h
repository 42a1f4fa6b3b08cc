#pragma once
// A room object that disappears when the level is won: it joins the gameplay manager's DoorItems
// when it starts, and the manager deactivates each of them on the right word.
#include "engine/Object.h"

class DoorItem : public engine::Component {
public:
    void Deactive();

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> _myObject;
};

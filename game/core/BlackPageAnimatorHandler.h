#pragma once
// Sits on the fade page's animated child and passes the animations' end events to the page.
#include "engine/Object.h"

class BlackPage;

class BlackPageAnimatorHandler : public engine::Component {
public:
    engine::Ref<BlackPage> BlackParent;

    void OnShowAnimationEnd();
    void OnHideAnimationEnd();

protected:
    void Awake() override;
};

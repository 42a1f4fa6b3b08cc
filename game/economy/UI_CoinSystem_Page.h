#pragma once
// The coin page: opened when a hint, a lamp or a bomb cannot be paid; offers a rewarded video.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_CoinSystem_Page : public engine::Component {
public:
    engine::Ref<engine::RectTransform> ContentTransform;  // the scrolling content, back to the top on opening
    engine::Ref<engine::Text> VideoAdCoinValue;           // the reward of one video, with thousands separators
    engine::Ref<engine::Text> VideoAdAvailibityText;      // the video button's label
    engine::Event<bool> OnShownChange;                    // raised when the page opens (true) or closes

    void Active();
    void Deactve();
    void RefreshPage();
    void OnCloseClick();
    void OnAdVideoClick();

protected:
    void Start() override;

private:
    bool _shown = false;
};

#pragma once
// The one modal message of the game: a text already in display form and an OK button. A second
// message before OK replaces the first, whose callback is then never called.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class MessageBox : public engine::Component {
public:
    static MessageBox* Instance() { return _instance.Get(); }

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> MessageText;
    float MessageFontSize = 50;  // a line too wide for the text's rectangle is drawn smaller
    std::function<void()> OnOKAction;  // may be empty
    engine::Event<bool> OnShownChange;  // raised when a message comes up (true) or goes

    void ShowMessage(const std::string& body, std::function<void()> OnOk);
    void OnClickOk();
    // Hides the panel without calling back.
    void Deactive();

    bool IsShown() const;

protected:
    void Awake() override { _instance = this; }
    void Start() override;

private:
    void SetShowing(bool showing);
    void FitMessage();

    bool _showing = false;  // a message waits for OK
    static inline engine::Ref<MessageBox> _instance;
};

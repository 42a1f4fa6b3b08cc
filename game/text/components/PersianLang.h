#pragma once
// The shared display converter: every part of the game that shows a Persian text held in reading
// order goes through here (or through its convertor).
#include <memory>
#include <string>

#include "engine/Object.h"
#include "text/PersianChar.h"

class PersianLang : public engine::Component {
public:
    static PersianLang* Instance() { return _instance; }

    std::unique_ptr<PersianChar> convertor;  // made when the component first starts

    // The text shaped and in display order; invalid UTF-8 is logged and shows as nothing.
    std::string GetText(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static PersianLang* _instance;
};

// The shaping every display of Persian text uses, with invalid UTF-8 logged instead of shown.
std::string ShapeForDisplay(const PersianChar& converter, const std::string& text);

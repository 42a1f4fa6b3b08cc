/*
 * Switches Target off when the message "DeactievMe" arrives; senders must use exactly this
 * spelling.
 */
#include "core/DeactiveMe.h"

void DeactiveMe::Awake() {
    AddMessageHandler("DeactievMe", [this] { DeactievMe(); });
}

void DeactiveMe::DeactievMe() {
    if (Target) Target->SetActive(false);
}

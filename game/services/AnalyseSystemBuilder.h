#pragma once
// Builds the win page's statistics block in the card's lower panel and the statistics page over the
// card: <card>/Analyse/Button (with Loading, Failed), <card>/Analyse/Toturial, and
// <pageLayer>/AnalysePage/Card (Bar, Percent, Description, Ok), hidden until the button opens it.
namespace engine {
class GameObject;
}
class AnalyseSystem;

AnalyseSystem& BuildAnalyseSystem(engine::GameObject& card, engine::GameObject& pageLayer);

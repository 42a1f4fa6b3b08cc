#pragma once
// Builds the message box under a canvas: <canvas>/MessageBox/Panel (Card/Text, Card/Ok).
namespace engine {
class GameObject;
}
class MessageBox;

MessageBox& BuildMessageBox(engine::GameObject& canvas);

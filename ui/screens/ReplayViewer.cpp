/*
 * Keeps the chosen speed and pause and writes them to the label; picking a speed ends a pause.
 */
#include "ui/screens/ReplayViewer.h"

#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

void ReplayViewer::TogglePause() {
    _paused = !_paused;
    ShowState();
}

void ReplayViewer::Speed(float speed) {
    _speed = speed;
    _paused = false;
    ShowState();
}

void ReplayViewer::ShowState() {
    // 2.0 shows as 2x.
    if (stateText) stateText->Text(_paused ? std::string("II") : fmt::format("{:g}x", _speed));
}

} // namespace Tumbledome::UI

#pragma once
// Sounds of the program ("Entrada.wav", "Saida.wav"): played without waiting
// for them to end, as the old asynchronous sound call did. Silent where the
// program is built without Qt Multimedia or the machine has no audio output.
#include <QString>
#include <functional>

namespace Som {
// Starts playing the wave file and returns at once. A missing file or no
// audio output plays nothing.
void Toca(const QString& arquivo);

// Tests: a hook that receives every file asked to play instead of playing it.
using Gancho = std::function<void(const QString&)>;
void DefineGancho(Gancho g);
}  // namespace Som

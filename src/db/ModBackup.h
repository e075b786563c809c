#pragma once
#include <QString>

namespace ModBackup {
// Copies the file at origem to destino (a folder, or a full file path). An
// existing destination file is replaced only when the operator confirms;
// declining shows "Falha na cópia!!!". The copy goes to a temporary file
// beside the destination and takes its name only when complete, so a failed
// copy never leaves a half-written file in place of a good one. A failure
// shows the system error number. One of the database's own files
// (ModArquivoBanco::ArquivoDoBanco) is refused as destination. Returns true
// when the file was copied.
bool CopiaBackup(const QString& origem, const QString& destino);
}  // namespace ModBackup

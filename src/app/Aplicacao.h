#pragma once
// The program's application object: every event goes through one last error
// trap, so an error that escapes an event handler is logged and told
// (GravaErros::TrataErro) instead of ending the program; the program's own
// ending passes through. The handlers keep their own traps, with their own
// texts; this one only catches what they let escape.
#include <QApplication>

class Aplicacao : public QApplication {
 public:
  Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receptor, QEvent* evento) override;
};

#pragma once
// Tells the open windows that the program's short-date format changed (the
// date-format tool announces it after saving the new pattern). A window that
// shows dates connects to FormatoDataMudou and shows them again.
#include <QObject>
#include <QString>

class AvisoRegional : public QObject {
  Q_OBJECT
 public:
  static AvisoRegional* Instancia();
  // Emits FormatoDataMudou with the format now in use.
  static void Anuncia();

 signals:
  void FormatoDataMudou(const QString& formato);

 private:
  AvisoRegional() = default;
};

#pragma once
// Tells the main window that the settings editor changed the company's name
// (the main window's caption) or its logo (the main window's background), so
// both show at once without the editor knowing the main window.
#include <QObject>
#include <QPixmap>
#include <QString>

class AvisoEmpresa : public QObject {
  Q_OBJECT
 public:
  static AvisoEmpresa* Instancia();
  static void AnunciaNome(const QString& nome) { emit Instancia()->NomeMudou(nome); }
  static void AnunciaLogo(const QPixmap& logo) { emit Instancia()->LogoMudou(logo); }

 signals:
  void NomeMudou(const QString& nome);
  void LogoMudou(const QPixmap& logo);

 private:
  AvisoEmpresa() = default;
};

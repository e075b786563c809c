#pragma once
// Test fixture: every test gets a fresh program folder with a new database,
// the clock at a chosen moment, pauses off and a script answering the boxes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "Caixas.h"
#include "ConectaADO.h"

// Thrown by the program's ending while a test runs.
struct FimDoPrograma : std::runtime_error, ProgramaEncerrado {
  explicit FimDoPrograma(int c) : std::runtime_error("fim do programa"), codigo(c) {}
  int codigo;
};

class TesteBanco : public ::testing::Test {
 public:
  // The first user of every test database (level "TOTAL").
  static constexpr const char* kUsuario = "ADMIN";
  static constexpr const char* kSenha = "SENHA1";

 protected:
  void SetUp() override;
  void TearDown() override;

  // The moment the clock stands at when each test starts (a Monday).
  static QDateTime MomentoInicial() { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)); }

  QString Pasta() const { return pasta_->path(); }
  std::unique_ptr<QTemporaryDir> pasta_;
  std::unique_ptr<RoteiroCaixas> caixas;
  // Boxes and pauses that came while a group of writes was open (the file's
  // write lock held meanwhile): TearDown fails the test when there are any.
  QStringList dentroDeGrupo;

  // "Recuperar Backup" with "Sim" ready for its question. With other windows
  // open it is refused: only the sentence naming them is shown, as no error.
  void RestauroRecusado(const QString& mensagem);
  // With the main window alone: asked, answered "Sim", restored; the session
  // then starts again on the restored file: the login and the cash opening
  // are answered as the attendant would (AtendeReinicio).
  void RestauraBackup();

  // What the attendant types in the login and the cash opening that follow a
  // restore, and what those windows showed.
  struct Reinicio {
    QString usuario = kUsuario;
    QString senha = kSenha;
    QString fundo = "0";
    QStringList vistas;          // the modal windows shown, by class name
    QString ultimoOperador;      // the login's message when it opened
    QString operadorNaAbertura;  // the name the cash opening showed
  };
  // Installs the modal hook that answers them (the hook in place before is
  // put back by the test's end, or by the caller).
  void AtendeReinicio(Reinicio& r);
};

// Closes every open window (tests call it to leave nothing behind).
void FechaJanelas();

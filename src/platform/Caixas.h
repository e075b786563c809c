#pragma once
// Message and input boxes of the program. Every window asks these functions
// instead of QMessageBox/QInputDialog directly, so tests can answer them from a
// script and see what the operator would have been shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };
enum class Botoes { OK, OKCancelar, AbortarRepetirIgnorar, SimNaoCancelar, SimNao, RepetirCancelar };
enum class Resposta { OK = 1, Cancelar = 2, Abortar = 3, Repetir = 4, Ignorar = 5, Sim = 6, Nao = 7 };
// Which button Enter presses: the first (default), the second or the third.
enum class BotaoPadrao { Primeiro, Segundo, Terceiro };

// The title shown when a box is given none: the program's own name.
QString TituloAplicacao();

// Shows a message box and returns the button pressed.
Resposta MsgBox(const QString& texto, Icone icone = Icone::Nenhum, const QString& titulo = TituloAplicacao(),
                Botoes botoes = Botoes::OK, BotaoPadrao padrao = BotaoPadrao::Primeiro);

// Shows an input box; returns the typed text, or the empty text when cancelled.
QString InputBox(const QString& pergunta, const QString& titulo = TituloAplicacao(), const QString& padrao = {});

// How many message and input boxes have been shown since the program began,
// answered by a person or by a script: code that must know whether a step it
// ran asked the operator something compares two readings.
unsigned long long CaixasMostradas();

// What a box showed, as recorded while a script is installed.
struct CaixaMostrada {
  bool entrada = false;  // true for an input box
  QString texto;
  QString titulo;
  Icone icone = Icone::Nenhum;
  Botoes botoes = Botoes::OK;
  BotaoPadrao botaoPadrao = BotaoPadrao::Primeiro;
  QString padrao;  // default text of an input box
};

// Tests: called for every box, scripted or not, as it is shown.
void DefineObservadorCaixas(std::function<void(const CaixaMostrada&)> observador);

// A script that answers the boxes instead of a person, in order, and records
// every box shown. While one is installed no real box appears. A box with no
// scripted answer gets OK (or Sim for a Yes/No box), and an input box gets the
// empty text, as if cancelled. A callback may answer instead: it sees the box
// and may return an answer (for boxes that come up inside a window's event).
class RoteiroCaixas {
 public:
  RoteiroCaixas();
  ~RoteiroCaixas();
  RoteiroCaixas(const RoteiroCaixas&) = delete;
  RoteiroCaixas& operator=(const RoteiroCaixas&) = delete;

  void Responde(Resposta r) { respostas_.push_back(r); }
  void RespondeTexto(const QString& t) { textos_.push_back(t); }
  // Called for each box before the queues; a value returned answers it.
  std::function<std::optional<QString>(const CaixaMostrada&)> aoMostrar;

  const std::vector<CaixaMostrada>& Mostradas() const { return mostradas_; }
  QStringList Textos() const;  // texts of all boxes, in order
  void Limpa() { mostradas_.clear(); }

  // used by MsgBox/InputBox
  Resposta ProximaResposta(const CaixaMostrada& c);
  QString ProximoTexto(const CaixaMostrada& c);
  static RoteiroCaixas* Atual();

 private:
  std::deque<Resposta> respostas_;
  std::deque<QString> textos_;
  std::vector<CaixaMostrada> mostradas_;
  RoteiroCaixas* anterior_ = nullptr;
};

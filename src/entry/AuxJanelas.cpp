/*
 * Key-filter and error-box helpers for the windows: a background colour, one filter installed on
 * every child control, a lower-case key resent as its upper-case twin, key classification, and the
 * text of the exception being handled.
 */
#include "AuxJanelas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>
#include <exception>

#include "Banco.h"
#include "Caixas.h"

namespace AuxJanelas {
void PintaVerde(QWidget* w) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Base, QColor(192, 255, 192));
  w->setPalette(p);
}

void PreVisualizaTeclas(QWidget* janela, QObject* filtro) {
  // Only the children that exist at this call get the filter; controls created afterwards are not
  // covered.
  for (QWidget* w : janela->findChildren<QWidget*>()) w->installEventFilter(filtro);
}

bool MaiusculaAoDigitar(QObject* alvo, QKeyEvent* tecla) {
  const QString t = tecla->text();
  if (t.isEmpty() || t == t.toUpper()) return false;
  // Key code, modifiers, auto-repeat and count are kept and only the text changes, so "a" arrives
  // in the target as "A".
  QKeyEvent maiuscula(tecla->type(), tecla->key(), tecla->modifiers(), t.toUpper(), tecla->isAutoRepeat(),
                      static_cast<ushort>(tecla->count()));
  QCoreApplication::sendEvent(alvo, &maiuscula);
  return true;
}

bool EhEnter(const QKeyEvent* tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

bool EhCaractere(const QKeyEvent* tecla) {
  if (tecla->key() == Qt::Key_Backspace) return true;
  const QString t = tecla->text();
  // Control characters below 32 and DEL (127) type nothing; Backspace counts as a character
  // because it edits the text.
  return !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
}

QString TextoErroAtual() {
  qint32 numero = -1;
  QString descricao = QStringLiteral("Erro desconhecido");
  QString fonte = TituloAplicacao();
  try {
    // Outside a catch block there is no current exception and nothing is rethrown, giving "-1 Erro
    // desconhecido" followed by the application title.
    if (std::current_exception()) std::rethrow_exception(std::current_exception());
  } catch (const ErroBanco& e) {
    numero = e.numero;
    descricao = e.descricao;
    fonte = e.fonte;
  } catch (const std::exception& e) {
    descricao = QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QString::number(numero) + QLatin1Char(' ') + descricao + QLatin1Char(' ') + fonte;
}
}  // namespace AuxJanelas

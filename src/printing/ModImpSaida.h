#pragma once
// The exit receipt: the lines of a paid exit as they go to the 40-column
// receipt printer, built from plain values, and the routine that prints the
// stay just closed by the payment dialog.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace ModImp {
// The texts of the payment dialog's amount boxes, as the receipt prints them.
struct CaixasPagamento {
  QString estaciona, servicos, aPagar, recebido, desconto, troco;
};

// What an exit receipt shows: the stay just closed, the hours (modulo 24)
// and minutes (modulo 60) of its length, and the amount boxes.
struct DadosSaida {
  qint64 nTicket = 0;
  QDateTime entrada;
  QDateTime saida;
  QString placa;
  QString modelo;
  QString cor;
  QString modalidade;
  qint32 horas = 0;
  qint32 minutos = 0;
  CaixasPagamento caixas;
};

// The named lines of an exit receipt (the printing variables of the same
// names).
struct LinhasSaida {
  QString ticket, permanencia, entrada, saida, placa, modelo, cor, tipo;
  QString valor, servicos, total, recebido, desconto, troco;
};
LinhasSaida MontaSaida(const DadosSaida& d);

// The whole exit receipt as printed: centred lines, separators, the second
// and the first ticket message, then the closing empty lines.
QStringList TextoSaida(const LinhasSaida& l, const QString& separador, const QString& mensagem2,
                       const QString& mensagem);

// An amount box as printed: the currency format of the amount its text holds,
// or the text unchanged when it holds none (an empty box).
QString ValorImpresso(const QString& caixa);

// Prints the exit receipt of the stay with the given key (Movto.CodMovto),
// just closed by a payment, with the hours and minutes of its length and the
// payment dialog's box texts; then the company block. The exit desk's
// message line is shown through mensagemDesk ("IMPRIMINDO...." while
// printing, "DIGITE A PLACA DO VEICULO" after). Without a printer it shows
// "Não existe impressora instalada" and changes nothing; any other failure is
// logged with the origin "Erro de impressão no modulo ImpSaida" and shown as
// "Erro de impressão, verifique a impressora...".
void ImpSaida(qint64 codMovto, qint32 horas, qint32 minutos, const CaixasPagamento& caixas,
              const std::function<void(const QString&)>& mensagemDesk = {});
}  // namespace ModImp

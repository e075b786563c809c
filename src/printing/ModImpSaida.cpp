/*
 * Builds and prints the exit receipt. ImpSaida reads the ticket messages from Empresa and the stay
 * from Movto, then adds the caller's hours, minutes and box texts. MontaSaida turns that into
 * named lines, which are also copied into the shared printing variables. TextoSaida is then
 * written to the port and the company block follows. Any exception inside the routine is logged,
 * shown and followed by closing the port.
 */
#include "ModImpSaida.h"

#include <stdexcept>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "ModImp.h"
#include "Moeda.h"
#include "PortaImpressora.h"

namespace ModImp {

// When Converte finds no amount, for example in an empty box, the text is returned unchanged.
QString ValorImpresso(const QString& caixa) {
  if (const auto v = Moeda::Converte(caixa)) return v->FormatoMoeda();
  return caixa;
}

LinhasSaida MontaSaida(const DadosSaida& d) {
  LinhasSaida l;
  l.ticket = QStringLiteral("Nro Ticket  : ") + QString::number(d.nTicket);
  // The numbers print as given; for example, 2 hours and 5 minutes give "Permanencia : 2 Horas  5
  // Minutos".
  l.permanencia = QStringLiteral("Permanencia : ") + QString::number(d.horas) + QStringLiteral(" Horas  ") +
                  QString::number(d.minutos) + QStringLiteral(" Minutos");
  l.entrada = QStringLiteral("Entrada     : ") + Datas::DataGeral(d.entrada);
  l.saida = QStringLiteral("Saida       : ") + Datas::DataGeral(d.saida);
  l.placa = QStringLiteral("Placa      : ") + d.placa;
  l.modelo = QStringLiteral("Modelo      : ") + d.modelo;
  l.cor = QStringLiteral("Cor         : ") + d.cor;
  l.tipo = QStringLiteral("Tipo        : ") + d.modalidade;
  l.valor = QStringLiteral("Valor       : ") + ValorImpresso(d.caixas.estaciona);
  l.servicos = QStringLiteral("Servicos    : ") + ValorImpresso(d.caixas.servicos);
  l.total = QStringLiteral("Total        : ") + ValorImpresso(d.caixas.aPagar);
  l.recebido = QStringLiteral("Recebido    : ") + ValorImpresso(d.caixas.recebido);
  l.desconto = QStringLiteral("Desconto    : ") + ValorImpresso(d.caixas.desconto);
  l.troco = QStringLiteral("Troco       : ") + ValorImpresso(d.caixas.troco);
  return l;
}

// Twenty centred lines: the 8 stay lines, a separator, the 6 amount lines, then the second message
// and the first message, each enclosed by separators. The closing empty lines come last.
QStringList TextoSaida(const LinhasSaida& l, const QString& separador, const QString& mensagem2,
                       const QString& mensagem) {
  const QStringList textos = {l.ticket,   l.permanencia, l.entrada,  l.saida,    l.placa,    l.modelo,   l.cor,
                              l.tipo,     separador,     l.valor,    l.servicos, l.total,    l.recebido, l.desconto,
                              l.troco,    separador,     mensagem2,  separador,  mensagem,   separador};
  QStringList linhas;
  for (const QString& t : textos) linhas << LinhaImpressa::Centrado(t);
  for (int i = 0; i < kLinhasFinais; ++i) linhas << QString();
  return linhas;
}

void ImpSaida(qint64 codMovto, qint32 horas, qint32 minutos, const CaixasPagamento& caixas,
              const std::function<void(const QString&)>& mensagemDesk) {
  // Without a printer, the desk message is never set and nothing is read or printed.
  if (!ImpressoraInstalada()) {
    MsgBox(QStringLiteral("Não existe impressora instalada"), Icone::Informacao, QStringLiteral("Atenção"));
    return;
  }
  // The desk callback is optional; when it is empty, the messages are skipped.
  auto mensagem = [&](const QString& t) {
    if (mensagemDesk) mensagemDesk(t);
  };
  PortaImpressora porta;
  try {
    mensagem(QStringLiteral("IMPRIMINDO...."));
    // The ticket messages as the settings hold them now; a message never set
    // prints as an empty line, as on the entry tickets.
    {
      Recordset rs;
      rs.Open(QStringLiteral("Select Mensagem, Mensagem2 From Empresa"), Conexao);
      // Both messages are read before the stay; a missing Empresa row throws and is logged like
      // any print failure.
      if (rs.Eof()) throw std::runtime_error("Registro de configuração (Empresa) não encontrado");
      MensagemTicket2 = rs.Fields("Mensagem2").Texto();
      MensagemTicket = rs.Fields("Mensagem").Texto();
    }
    DadosSaida d;
    {
      Recordset rs;
      rs.Open(QStringLiteral("Select NTicket, Entrada, Saida, Placa, Modelo, Cor, Modalidade From Movto "
                             "Where CodMovto = ?"),
              Conexao, {static_cast<long long>(codMovto)});
      // No Movto row with this key throws, so nothing is printed for it.
      if (rs.Eof()) throw std::runtime_error("A saída a imprimir não foi encontrada");
      d.nTicket = rs.Fields("NTicket").Inteiro();
      d.entrada = rs.Fields("Entrada").DataHora();
      d.saida = rs.Fields("Saida").DataHora();
      d.placa = rs.Fields("Placa").Texto();
      d.modelo = rs.Fields("Modelo").Texto();
      d.cor = rs.Fields("Cor").Texto();
      d.modalidade = rs.Fields("Modalidade").Texto();
    }
    // The length comes from the caller; it is not worked out from the entry and exit read above.
    d.horas = horas;
    d.minutos = minutos;
    d.caixas = caixas;
    const LinhasSaida l = MontaSaida(d);
    // The shared line variables are filled before the port opens, so they hold this receipt even
    // if printing then fails.
    LinhaTicket = l.ticket;
    LinhaPermanencia = l.permanencia;
    LinhaEntrada = l.entrada;
    LinhaSaida = l.saida;
    LinhaPlaca = l.placa;
    LinhaModelo = l.modelo;
    LinhaCor = l.cor;
    LinhaTipo = l.tipo;
    LinhaValor = l.valor;
    LinhaServicos = l.servicos;
    LinhaTotal = l.total;
    LinhaRecebido = l.recebido;
    LinhaDesconto = l.desconto;
    LinhaTroco = l.troco;
    Separador = Separador38();
    if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
    porta.Escreve(TextoSaida(l, Separador, MensagemTicket2, MensagemTicket));
    if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
    // The company block is inside the try, so a failure there is logged as an exit-receipt
    // failure. The desk message is then left at "IMPRIMINDO....".
    ImpCabecalho();
    mensagem(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Erro de impressão no modulo ImpSaida"),
                          QStringLiteral("Erro de impressão, verifique a impressora..."), QStringLiteral("Atenção!"));
    // Closes the port in case the failure came after Abre.
    porta.Fecha();
  }
}

}  // namespace ModImp

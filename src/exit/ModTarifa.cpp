#include "ModTarifa.h"

#include <algorithm>
#include <limits>

namespace ModTarifa {
namespace {
// Seconds between two moments as the wall clock shows them (the date values
// of the stay are subtracted as they were written, whatever the time zone's
// daylight-saving changes in between).
qint64 SegundosNoRelogio(const QDateTime& de, const QDateTime& ate) {
  const QDateTime a(de.date(), de.time(), Qt::UTC);
  const QDateTime b(ate.date(), ate.time(), Qt::UTC);
  return a.secsTo(b);
}

// A short stay (under the first hour plus the tolerance) is split on its
// whole minutes: up to 30 minutes the lower price, beyond them the upper one.
// Split on the minutes part instead, a stay just past the first hour (inside
// the tolerance) would fall back to the lower price and cost less than one
// of 45 minutes.
Moeda BandaCurta(qint64 totalMinutos, Moeda abaixo, Moeda acima) { return totalMinutos <= 30 ? abaixo : acima; }
}  // namespace

Medida Mede(const QDateTime& entrada, const QDateTime& saida) {
  Medida m;
  // An exit before the entry (a clock set back) counts as no time, within one
  // day, on every road.
  const qint64 s = std::max<qint64>(0, SegundosNoRelogio(entrada, saida));
  m.totalHoras = s / 3600;
  m.totalMinutos = s / 60;
  m.horas = static_cast<qint32>(m.totalHoras % 24);
  m.minutos = static_cast<qint32>(m.totalMinutos % 60);
  const qint64 dias = entrada.isValid() && saida.isValid() ? entrada.date().daysTo(saida.date()) + 1 : 1;
  m.dias = static_cast<qint32>(std::max<qint64>(1, dias));
  return m;
}

QString TextoTempo(const Medida& m) {
  return QStringLiteral("tempo : ") + QString::number(m.totalHoras) + QStringLiteral(" Horas  ") +
         QString::number(m.minutos) + QStringLiteral(" Minutos");
}

QString Titulo(Via via, const EstadiaAberta& estadia) {
  switch (via) {
    case Via::Nenhuma: return {};
    case Via::ServicosMensalista: return QStringLiteral("Pagamento tipo:SERVIÇOS MENSALISTA");
    case Via::SomenteServicos: return QStringLiteral("Pagamento tipo:SOMENTE SERVIÇOS");
    case Via::QuinzeMinutos: return QStringLiteral("Pagamento tipo: QUINZE MINUTOS");
    case Via::MotoMeiaHora: return QStringLiteral("Pagamento tipo: MOTO MEIA HORA ATIVA");
    case Via::MotoHoraAdicional: return QStringLiteral("Pagamento tipo: MOTO HORA ADICIONAL ATIVA");
    case Via::Diarista:
      if (estadia.Medios) return QStringLiteral("Pagamento tipo:DIARISTA VEIC.MEDIO");
      if (estadia.Pesados) return QStringLiteral("Pagamento tipo:DIARISTA VEIC.PESADO");
      return QStringLiteral("Pagamento tipo:DIARISTA");
    case Via::VeiculoMedio: return QStringLiteral("Pagamento tipo:VEICULO MEDIO");
    case Via::VeiculoPesado: return QStringLiteral("Pagamento tipo:VEICULO PESADO");
    case Via::Convenio: return QStringLiteral("Pagamento tipo:CONVENIO");
    case Via::FimDeSemana: return QStringLiteral("Pagamento tipo:FIM DE SEMANA");
    case Via::Noite: return QStringLiteral("Pagamento tipo:NOITE");
    case Via::AvulsoMeiaHora: return QStringLiteral("Pagamento tipo:AVULSO MEIA HORA ATIVA");
    case Via::AvulsoHoraAdicional: return QStringLiteral("Pagamento tipo:AVULSO HORA ADICIONAL ATIVA");
  }
  return {};
}

Resultado Calcula(const Entrada& e) {
  const Tarifas& t = e.tarifas;
  const EstadiaAberta& st = e.estadia;
  Resultado r;
  r.medida = Mede(e.entrada, e.saida);
  r.mensagem = TextoTempo(r.medida);
  r.valorServicos = e.servicos;

  const qint64 TH = r.medida.totalHoras;
  const qint64 TM = r.medida.totalMinutos;

  // Roads with hourly bands load the tolerance first: a stay is short while
  // it is under the first hour plus the tolerance.
  auto carregaTolerancia = [&] {
    r.tolerancia = t.Tolerancia;
    // The settings editor takes any whole number of minutes: the first hour
    // added to the largest of them stays at the largest (no overflow).
    r.toleranciaHora = static_cast<qint32>(
        std::min<qint64>(qint64(t.Tolerancia) + 60, std::numeric_limits<qint32>::max()));
    r.toleranciaCarregada = true;
  };
  auto curta = [&] { return TM < r.toleranciaHora; };
  // First hour plus whole hours (roads 6 to 10 and the long bands).
  auto primeiraMaisHoras = [&](Moeda P, Moeda A) {
    r.primeiraHora = P;
    r.horaAdicional = A;
    return curta() ? P : P + A * TH;
  };

  auto preco = [&](Via via, Moeda estadia) {
    r.via = via;
    r.estadiaCalculada = true;
    r.estadia = estadia;
    r.aPagar = estadia + e.servicos;
  };

  if (e.cobrarServicosMensalista || st.SoServicos) {
    // Services only: the parking is not priced. The amount due is the
    // services as the currency box shows them (rounded to whole cents).
    r.via = e.cobrarServicosMensalista ? Via::ServicosMensalista : Via::SomenteServicos;
    r.aPagar = Moeda::Converte(e.servicos.FormatoMoeda()).value_or(e.servicos);
  } else if (t.FracaoQuinzeMinutos && TM <= 15) {
    r.quinzeMinutos = t.QuinzeMinutos;
    preco(Via::QuinzeMinutos, t.QuinzeMinutos);
  } else if (st.Moto) {
    r.eMoto = true;
    carregaTolerancia();
    if (t.FracaoMeiaHora) {
      const Moeda H = t.MeiaHora;
      r.meiaHora = H;
      // A long stay costs the half-hour price per whole hour, but never less
      // than the longest short stay (2 x H): under two hours TH x H alone
      // would charge a stay past the tolerance less than one of 45 minutes.
      preco(Via::MotoMeiaHora, curta() ? BandaCurta(TM, H, H * 2) : std::max(H * TH, H * 2));
    } else {
      r.primeiraHora = t.PrimeiraHoraMoto;
      r.horaAdicional = t.HoraAdicionalMoto;
      preco(Via::MotoHoraAdicional, curta() ? BandaCurta(TM, t.HoraAdicionalMoto, t.PrimeiraHoraMoto)
                                            : t.PrimeiraHoraMoto + t.HoraAdicionalMoto * TH);
    }
    r.limpaSaidaConvenio = true;
  } else if (st.ModoCobranca == QStringLiteral("DIARISTA")) {
    const Moeda diaria = st.Medios ? t.DiariaMedios : st.Pesados ? t.DiariaPesados : t.DiariaNormal;
    preco(Via::Diarista, diaria * r.medida.dias);
  } else if (st.Medios) {
    carregaTolerancia();
    preco(Via::VeiculoMedio, primeiraMaisHoras(t.PrimeiraHoraMedios, t.HoraAdicionalMedios));
    r.limpaSaidaConvenio = true;
  } else if (st.Pesados) {
    carregaTolerancia();
    r.diaria = t.DiariaPesados * r.medida.dias;
    Moeda valor = primeiraMaisHoras(t.PrimeiraHoraPesados, t.HoraAdicionalPesados);
    if (!curta() && valor > r.diaria) valor = r.diaria;
    preco(Via::VeiculoPesado, valor);
    r.limpaSaidaConvenio = true;
  } else if (t.TarifaConvenio && e.saidaConvenio) {
    carregaTolerancia();
    preco(Via::Convenio, primeiraMaisHoras(t.PrimeiraHoraConvenio, t.HoraAdicionalConvenio));
    r.limpaSaidaConvenio = true;
  } else if (const int dia = e.carga.date().dayOfWeek(); dia == 7 || (dia == 6 && t.TarifaFimSemana)) {
    carregaTolerancia();
    preco(Via::FimDeSemana, primeiraMaisHoras(t.PrimeiraHoraFimSemana, t.HoraAdicionalFimSemana));
  } else if (e.carga.time().toString(QStringLiteral("HH:mm:ss")) > QStringLiteral("18:00") && t.TarifaNoite) {
    carregaTolerancia();
    preco(Via::Noite, primeiraMaisHoras(t.PrimeiraHoraNoite, t.HoraAdicionalNoite));
  } else if (t.TarifaDiasNormais) {
    carregaTolerancia();
    if (t.FracaoMeiaHora) {
      const Moeda H = t.MeiaHora;
      r.meiaHora = H;
      preco(Via::AvulsoMeiaHora, curta() ? BandaCurta(TM, H, H * 2) : H * TH + H);
    } else {
      r.primeiraHora = t.PrimeiraHoraNormal;
      r.horaAdicional = t.HoraAdicionalNormal;
      preco(Via::AvulsoHoraAdicional, curta() ? BandaCurta(TM, t.HoraAdicionalNormal, t.PrimeiraHoraNormal)
                                              : t.PrimeiraHoraNormal + t.HoraAdicionalNormal * TH);
      r.limpaSaidaConvenio = true;
    }
  }
  r.titulo = Titulo(r.via, st);
  return r;
}

}  // namespace ModTarifa

#!/usr/bin/env python3
# Writes the golden files of the agreement, cash and yard-list printouts and
# of the cash statements, by hand-made rules independent of the program:
# 40 columns, centred start (40 - L) / 2 with a half to the even neighbour,
# column stops counted from 1, CR LF line ends, code page 850.
import os
import sys

sys.dont_write_bytecode = True
from colunas import coloca  # noqa: E402

AQUI = os.path.dirname(os.path.abspath(__file__))


def inicio(texto):
    if len(texto) >= 40:
        return 0
    return round((40 - len(texto)) / 2)  # round() takes a half to the even neighbour


def centro(t):
    return " " * inicio(t) + t


def centro_tab(t):
    n = inicio(t)
    return " " * (n - 1 if n > 1 else 0) + t


def colunas(*campos):
    return coloca(campos)


def grava(nome, linhas):
    with open(os.path.join(AQUI, nome), "wb") as f:
        for l in linhas:
            f.write(l.encode("cp850") + b"\r\n")


def empresa(separador):
    return [centro(t) for t in ["ESTACIONAMENTO SÃO JOSÉ", "RUA DAS AÇUCENAS, 120", "CNPJ : 12.345.678/0001-90",
                                "Fone: 3333-4444", "Operador : ADMIN", separador]]


SEP38 = "-" * 38
SEP40 = "-" * 40
MSG = "OBRIGADO PELA PREFERÊNCIA"

# ---------------------------------------------------------------- agreement exit receipt
l = [centro("SAIDA CONVENIO"), centro(SEP38)]
for t in ["Empresa : " + "TRANSPORTADORA RAPIDO SUL LTDA ME EPP 01"[:25], "Ticket : 152", "Placa : ABC1234",
          "Modelo : GOL", "Entrada : 14/12/2026 08:00:00", "Saida : 14/12/2026 10:30:15", "Concedido : 02:00",
          "Permanencia : 2 Horas 30 Minutos", "Excedente : 00:30", "Total : R$ 5,00"]:
    l += colunas((2, t))
l += [centro(SEP38), centro(MSG), centro(SEP38)] + [""] * 7
grava("saida_convenio.txt", l + empresa(""))

# ---------------------------------------------------------------- withdrawal and supply receipts
for nome, titulo, valor, assinatura in [("retirada.txt", "RETIRADA", "R$ 150,00", "SUPERVISOR"),
                                        ("suprimento.txt", "SUPRIMENTO", "R$ 1.234,56", "OPERADOR")]:
    l = [centro_tab(titulo), centro_tab(SEP40)] + colunas((1, "DATA"), (32, "VALOR")) + [centro_tab(SEP40)]
    l += colunas((1, "14/12/2026 10:00:00"), (32, valor)) + [""] * 4
    l += colunas((5, "_" * 30)) + [centro_tab(assinatura)] + [""] * 7
    grava(nome, l + empresa(""))

# ---------------------------------------------------------------- partner statement
def convenio(total, linhas):
    l = [centro(SEP40), centro("MOVIMENTO CONVENIO"), centro(SEP40),
         centro("CONSTRUTORA ALVORADA DO PLANALTO CENTRAL"[:35]), centro("Hoje 14/12/2026"),
         centro("Vencto    : 20/12/2026"), centro("Total     : " + total), centro(SEP40)]
    l += colunas((5, "TICKET"), (15, "PLACA"), (28, "MODELO")) + [""]
    for t, p, m in linhas + [("", "", "")]:
        l += colunas((5, t), (15, p), (28, m[:10]))
    l += [centro("-------FIM-------"), centro(SEP40), centro(MSG), centro(SEP40)] + [""] * 7
    return l + empresa("")


grava("convenio_um.txt", convenio("R$ 12,00", [("152", "ABC1234", "VOLKSWAGEN GOL")]))
grava("convenio_varios.txt", convenio("R$ 36,00", [("152", "ABC1234", "VOLKSWAGEN GOL"), ("160", "DEF5678", "UNO"),
                                                  ("171", "GHI9012", "FIAT STRADA")]))

# ---------------------------------------------------------------- yard lists
l = colunas((12, "LISTA AVULSOS PATIO")) + [""]
for e, p, m, c in [("14/12/2026 08:00:00", "ABC1234", "GOL", "BRANCO"),
                   ("14/12/2026 09:15:30", "XYZ9876", "PALIO", "PRATA")]:
    l += colunas((5, "ENTRADA : " + e)) + colunas((5, "PLACA   : " + p)) + colunas((5, "MODELO  : " + m))
    l += colunas((5, "COR     : " + c)) + [centro(SEP38)]
grava("patio_avulsos.txt", l + [""] * 7 + empresa(SEP38))
grava("patio_mensalistas_vazio.txt", colunas((10, "LISTA MENSALISTAS PATIO")) + [""] + [""] * 7 + empresa(SEP38))
l = colunas((10, "LISTA MENSALISTAS PATIO")) + [""]
for e, p, m, c in [("14/12/2026 07:00:00", "MEN1111", "KA", "PRETO"),
                   ("14/12/2026 07:30:00", "MEN2222", "CELTA", "CINZA")]:
    l += colunas((5, "ENTRADA : " + e)) + colunas((5, "PLACA   : " + p)) + colunas((5, "MODELO  : " + m))
    l += colunas((5, "COR     : " + c)) + [centro(SEP38)]
grava("patio_mensalistas.txt", l + [""] * 7 + empresa(SEP38))
grava("patio_avulsos_vazio.txt", colunas((12, "LISTA AVULSOS PATIO")) + [""] + [""] * 7 + empresa(SEP38))

# ---------------------------------------------------------------- cash statements
def cabecalho_caixa(titulo, segunda):
    return (["", centro_tab(titulo), centro_tab(segunda), "", SEP40] + colunas((7, "ABERTURA"), (23, "FECHAMENTO"))
            + colunas((1, "OPERADOR"), (32, "VALOR")) + [SEP40])


def periodo(abertura, fechamento, operador, valor):
    return colunas((6, abertura), (23, fechamento)) + colunas((1, operador[:15]), (32, valor))


def rodape(total):
    return ["", *colunas((17, "FIM")), SEP40, *colunas((20, "Total : " + total)), SEP40] + [""] * 8


grava("extrato_dia.txt", cabecalho_caixa("EXTRATO CAIXA DO DIA", "14/12/2026")
      + periodo("14/12-08:05", "14/12-09:30", "ADMIN", "R$ 150,00")
      + periodo("14/12-09:31", "", "OPERADORA NOITE LONGA", "R$ ,50")
      + rodape("R$ 150,50") + empresa(""))
# Nothing selected: the headings only, no footer and no company block.
grava("extrato_dia_sem_registros.txt", cabecalho_caixa("EXTRATO CAIXA DO DIA", "14/12/2026"))
grava("extrato_periodo.txt", cabecalho_caixa("EXTRATO DE MOVIMENTO CAIXA", "DE 01/12/2026 A 13/12/2026")
      + periodo("01/12-07:00", "01/12-19:00", "ADMIN", "R$ 1.234,56")
      + periodo("13/12-22:00", "13/12-23:59", "ADMIN", "- R$ 20,00")
      + rodape("R$ 1.214,56") + empresa(""))
grava("extrato_mes.txt", cabecalho_caixa("EXTRATO CAIXA DO MES 11", "Hoje: 14/12/2026")
      + periodo("10/11-08:00", "10/11-18:00", "CAIXA ANTIGO", "R$ ,75")
      + periodo("03/11-08:00", "03/11-18:00", "ADMIN", "- R$ 5,00")
      + rodape("-R$ 4,25") + empresa(""))
grava("extrato_mes_vazio.txt", cabecalho_caixa("EXTRATO CAIXA DO MES 11", "Hoje: 14/12/2026") + rodape("R$ 0,00")
      + empresa(""))


def cabecalho_despesa(segunda):
    return (["", centro_tab("RELATORIO DE DESPESAS DO PERIODO"), centro_tab(segunda), "", SEP40]
            + colunas((2, "DATA"), (12, "DESCRICAO"), (32, "VALOR")) + [SEP40])


grava("despesas.txt", cabecalho_despesa("DE 01/12/2026 A 13/12/2026")
      + colunas((1, "05/12/2026"), (12, "MATERIAL DE LIMPEZA PARA O BANHEIRO"[:18]), (32, "R$ 15,90"))
      + colunas((1, "10/12/2026"), (12, "LUZ"), (32, "R$ ,40"))
      + rodape("R$ 16,30") + empresa(""))
grava("despesas_vazio.txt", cabecalho_despesa("DE 01/01/2026 A 31/01/2026") + rodape("R$ 0,00") + empresa(""))

-- Order printouts: company 2 imposes the print model 'B' (one order a page, with taxes), and a
-- card order of today with its payment link (listed with today's orders of company 1).
UPDATE QUARN_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 2;

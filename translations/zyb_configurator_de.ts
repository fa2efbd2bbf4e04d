<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ZYB_Configurator</name>
    <message>
        <source>ZYB_Configurator</source>
        <translation>ZYB_Configurator</translation>
    </message>
    <message>
        <source>ZYB</source>
        <translation>ZYB</translation>
    </message>
    <message>
        <source>V1.3R1</source>
        <translation>V1.3R1</translation>
    </message>
    <message>
        <source>ZYB Port</source>
        <translation>ZYB-Port</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>Pump A</source>
        <translation>Pumpe A</translation>
    </message>
    <message>
        <source>Pump B</source>
        <translation>Pumpe B</translation>
    </message>
    <message>
        <source>Pumps C&amp;D</source>
        <translation>Pumpen C&amp;D</translation>
    </message>
    <message>
        <source>Write Configuration</source>
        <translation>Konfiguration schreiben</translation>
    </message>
    <message>
        <source>Read Configuration</source>
        <translation>Konfiguration lesen</translation>
    </message>
    <message>
        <source>Mainboard</source>
        <translation>Hauptplatine</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>USB Voltage</source>
        <translation>USB-Spannung</translation>
    </message>
    <message>
        <source>Supply Voltage</source>
        <translation>Versorgungsspannung</translation>
    </message>
    <message>
        <source>Main 5V0</source>
        <translation>Hauptplatine 5V0</translation>
    </message>
    <message>
        <source>Main 3V3</source>
        <translation>Hauptplatine 3V3</translation>
    </message>
    <message>
        <source>Battery Voltage</source>
        <translation>Akkuspannung</translation>
    </message>
    <message>
        <source>Battery Temperature</source>
        <translation>Akkutemperatur</translation>
    </message>
    <message>
        <source>BMP581 Pressure</source>
        <translation>BMP581 Druck</translation>
    </message>
    <message>
        <source>BMP581 Temperature</source>
        <translation>BMP581 Temperatur</translation>
    </message>
    <message>
        <source>SEN55 PM 1.0</source>
        <translation>SEN55 PM 1.0</translation>
    </message>
    <message>
        <source>SEN55 PM 2.5</source>
        <translation>SEN55 PM 2.5</translation>
    </message>
    <message>
        <source>SEN55 PM 4.0</source>
        <translation>SEN55 PM 4.0</translation>
    </message>
    <message>
        <source>SEN55 PM 10</source>
        <translation>SEN55 PM 10</translation>
    </message>
    <message>
        <source>SEN55 RH</source>
        <translation>SEN55 RH</translation>
    </message>
    <message>
        <source>SEN55 Temperature</source>
        <translation>SEN55 Temperatur</translation>
    </message>
    <message>
        <source>SEN55 Raw VOC</source>
        <translation>SEN55 VOC-Rohwert</translation>
    </message>
    <message>
        <source>SEN55 Raw NOx</source>
        <translation>SEN55 NOx-Rohwert</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>Beschleunigungssensor</translation>
    </message>
    <message>
        <source>RTC</source>
        <translation>Echtzeituhr</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Set RTC</source>
        <translation>Uhr stellen</translation>
    </message>
    <message>
        <source>Read RTC</source>
        <translation>Uhr auslesen</translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation>UTC-Offset</translation>
    </message>
    <message>
        <source>Sample ID</source>
        <translation>Proben-ID</translation>
    </message>
    <message>
        <source>Logging Interval [seconds]</source>
        <translation>Aufzeichnungsintervall [s]</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>Action After Sampling Ends</source>
        <translation>Nach Ende der Probenahme</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Start Sampling</source>
        <translation>Beginn der Probenahme</translation>
    </message>
    <message>
        <source>Once Next Power-On</source>
        <translation>Einmal beim nächsten Einschalten</translation>
    </message>
    <message>
        <source>Always Next Power-On</source>
        <translation>Bei jedem Einschalten</translation>
    </message>
    <message>
        <source>At Specific UTC Date/Time</source>
        <translation>Zu festem Zeitpunkt (UTC)</translation>
    </message>
    <message>
        <source>MM/dd/yyyy hh:mm</source>
        <translation>dd.MM.yyyy HH:mm</translation>
    </message>
    <message>
        <source>Sampling Duration</source>
        <translation>Dauer der Probenahme</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>SEN55</source>
        <translation>SEN55</translation>
    </message>
    <message>
        <source>S/N</source>
        <translation>Seriennr.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>RH/T/Gas</source>
        <translation>RH/T/Gas</translation>
    </message>
    <message>
        <source>RH/T/Gas/PMS</source>
        <translation>RH/T/Gas/PMS</translation>
    </message>
    <message>
        <source>Run Time [Hrs]</source>
        <translation>Laufzeit [h]</translation>
    </message>
    <message>
        <source>Fan Time [Hrs]</source>
        <translation>Lüfterlaufzeit [h]</translation>
    </message>
    <message>
        <source>Cleaning Interval [Hrs]</source>
        <translation>Reinigungsintervall [h]</translation>
    </message>
    <message>
        <source>Board 5V0</source>
        <translation>Platine 5V0</translation>
    </message>
    <message>
        <source>Board 3V3</source>
        <translation>Platine 3V3</translation>
    </message>
    <message>
        <source>SCD30 CO2</source>
        <translation>SCD30 CO2</translation>
    </message>
    <message>
        <source>SCD30 Temperature</source>
        <translation>SCD30 Temperatur</translation>
    </message>
    <message>
        <source>SCD30 RH</source>
        <translation>SCD30 RH</translation>
    </message>
    <message>
        <source>SGP41 Raw VOC</source>
        <translation>SGP41 VOC-Rohwert</translation>
    </message>
    <message>
        <source>SGP41 Raw NOx</source>
        <translation>SGP41 NOx-Rohwert</translation>
    </message>
    <message>
        <source>SFA30 Formaldehyde</source>
        <translation>SFA30 Formaldehyd</translation>
    </message>
    <message>
        <source>SFA30 RH</source>
        <translation>SFA30 RH</translation>
    </message>
    <message>
        <source>SFA30 Temperature</source>
        <translation>SFA30 Temperatur</translation>
    </message>
    <message>
        <source>Alphasense #1</source>
        <translation>Alphasense #1</translation>
    </message>
    <message>
        <source>Alphasense #2</source>
        <translation>Alphasense #2</translation>
    </message>
    <message>
        <source>Alphasense #3</source>
        <translation>Alphasense #3</translation>
    </message>
    <message>
        <source>Alphasense #4</source>
        <translation>Alphasense #4</translation>
    </message>
    <message>
        <source>Gas Housing Fan</source>
        <translation>Lüfter des Gasgehäuses</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>SGP41</source>
        <translation>SGP41</translation>
    </message>
    <message>
        <source>SFA30</source>
        <translation>SFA30</translation>
    </message>
    <message>
        <source>Run [Hrs]</source>
        <translation>Laufzeit [h]</translation>
    </message>
    <message>
        <source>SCD30</source>
        <translation>SCD30</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Kompensation</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>1 Day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Kalibriert</translation>
    </message>
    <message>
        <source>CO2 [ppm]</source>
        <translation>CO2 [ppm]</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <source>Alphasense</source>
        <translation>Alphasense</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>NO2 Algorithm</source>
        <translation>NO2-Algorithmus</translation>
    </message>
    <message>
        <source>Algorithm #1</source>
        <translation>Algorithm #1</translation>
    </message>
    <message>
        <source>Algorithm #2</source>
        <translation>Algorithm #2</translation>
    </message>
    <message>
        <source>Algorithm #3</source>
        <translation>Algorithm #3</translation>
    </message>
    <message>
        <source>Algorithm #4</source>
        <translation>Algorithm #4</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Rohwert</translation>
    </message>
    <message>
        <source>Board Supply</source>
        <translation>Platinenversorgung</translation>
    </message>
    <message>
        <source>Pumps Active</source>
        <translation>Pumpen aktiv</translation>
    </message>
    <message>
        <source>Pump RDAC</source>
        <translation>Pumpen-RDAC</translation>
    </message>
    <message>
        <source>Pump Drive Voltage</source>
        <translation>Pumpen-Antriebsspannung</translation>
    </message>
    <message>
        <source>Omron Supply Voltage</source>
        <translation>Omron-Versorgungsspannung</translation>
    </message>
    <message>
        <source>Omron Flow Voltage</source>
        <translation>Omron-Durchflussspannung</translation>
    </message>
    <message>
        <source>Int BMP581 Pressure</source>
        <translation>Int. BMP581 Druck</translation>
    </message>
    <message>
        <source>Int BMP581 Temperature</source>
        <translation>Int. BMP581 Temperatur</translation>
    </message>
    <message>
        <source>Ext BMP581 Pressure</source>
        <translation>Ext. BMP581 Druck</translation>
    </message>
    <message>
        <source>Ext BMP581 Temperature</source>
        <translation>Ext. BMP581 Temperatur</translation>
    </message>
    <message>
        <source>Mass Flow</source>
        <translation>Massenstrom</translation>
    </message>
    <message>
        <source>Volumetric Flow</source>
        <translation>Volumenstrom</translation>
    </message>
    <message>
        <source>Total Pump Volume</source>
        <translation>Pumpvolumen gesamt</translation>
    </message>
    <message>
        <source>Total Cartridge Volume</source>
        <translation>Kartuschenvolumen gesamt</translation>
    </message>
    <message>
        <source>Test Cartridge Volume</source>
        <translation>Kartuschenvolumen (Test)</translation>
    </message>
    <message>
        <source>Atmospheric Density Ratio</source>
        <translation>Luftdichteverhältnis</translation>
    </message>
    <message>
        <source>Sampling Volumetric Flow [LPM]</source>
        <translation>Probenahme-Volumenstrom [l/min]</translation>
    </message>
    <message>
        <source>Cartridge ID</source>
        <translation>Kartuschen-ID</translation>
    </message>
    <message>
        <source>Cartridge Installed</source>
        <translation>Kartusche eingesetzt</translation>
    </message>
    <message>
        <source>Pumped Volume [L]</source>
        <translation>Gepumptes Volumen [l]</translation>
    </message>
    <message>
        <source>Start Pumping</source>
        <translation>Pumpbeginn</translation>
    </message>
    <message>
        <source>At Sample Start</source>
        <translation>Mit Beginn der Probenahme</translation>
    </message>
    <message>
        <source>Delayed Start</source>
        <translation>Verzögerter Start</translation>
    </message>
    <message>
        <source>Pumping Duration</source>
        <translation>Pumpdauer</translation>
    </message>
    <message>
        <source>Full Sample</source>
        <translation>Gesamte Probenahme</translation>
    </message>
    <message>
        <source>Shorter Than Sample</source>
        <translation>Kürzer als die Probenahme</translation>
    </message>
    <message>
        <source>Pump C</source>
        <translation>Pumpe C</translation>
    </message>
    <message>
        <source>Board Supply (Pumps C &amp;&amp; D)</source>
        <translation>Platinenversorgung (Pumpen C &amp;&amp; D)</translation>
    </message>
    <message>
        <source>Board 3V3 (Pumps C &amp;&amp; D)</source>
        <translation>Platine 3V3 (Pumpen C &amp;&amp; D)</translation>
    </message>
    <message>
        <source>BMP390 Pressure (Pumps C &amp;&amp; D)</source>
        <translation>BMP390 Druck (Pumpen C &amp;&amp; D)</translation>
    </message>
    <message>
        <source>BMP390 Temperature (Pumps C &amp;&amp; D)</source>
        <translation>BMP390 Temperatur (Pumpen C &amp;&amp; D)</translation>
    </message>
    <message>
        <source>Atmospheric Density Ratio (Pumps C &amp;&amp; D)</source>
        <translation>Luftdichteverhältnis (Pumpen C &amp;&amp; D)</translation>
    </message>
    <message>
        <source>Total Sorbent Volume</source>
        <translation>Sorbensvolumen gesamt</translation>
    </message>
    <message>
        <source>Test Sorbent Volume</source>
        <translation>Sorbensvolumen (Test)</translation>
    </message>
    <message>
        <source>Sampling Volumetric Flow [mLPM]</source>
        <translation>Probenahme-Volumenstrom [ml/min]</translation>
    </message>
    <message>
        <source>Sorbent ID</source>
        <translation>Sorbens-ID</translation>
    </message>
    <message>
        <source>Sorbent Installed</source>
        <translation>Sorbens eingesetzt</translation>
    </message>
    <message>
        <source>Pumped Volume [mL]</source>
        <translation>Gepumptes Volumen [ml]</translation>
    </message>
    <message>
        <source>Pump D</source>
        <translation>Pumpe D</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Found COM Ports</source>
        <translation>Gefundene serielle Ports</translation>
    </message>
    <message>
        <source>ZYB Output</source>
        <translation>ZYB-Ausgabe</translation>
    </message>
    <message>
        <source>Disconnect from an ZYBv2.</source>
        <translation>Verbindung zum ZYBv2 trennen.</translation>
    </message>
    <message>
        <source>This operation will not update the ZYBv2 with any configuration changes you may have made.  Are you sure you wish to proceed?</source>
        <translation>Ihre Änderungen an der Konfiguration werden dabei nicht in den ZYBv2 geschrieben.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Read configuration data from the ZYBv2.</source>
        <translation>Konfiguration aus dem ZYBv2 lesen.</translation>
    </message>
    <message>
        <source>This operation will overwrite any changes you&apos;ve made in the program but haven&apos;t written to the ZYBv2 yet.  Are you sure you wish to proceed?</source>
        <translation>Dabei werden alle Änderungen überschrieben, die Sie im Programm vorgenommen, aber noch nicht in den ZYBv2 geschrieben haben.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Start Date and Time In Past</source>
        <translation>Startzeitpunkt liegt in der Vergangenheit</translation>
    </message>
    <message>
        <source>You are specifying that the sampling starts on a specific UTC date and time, which is earlier than the computer clock.  Are you sure you wish to proceed?</source>
        <translation>Die Probenahme soll zu einem festen Zeitpunkt (UTC) beginnen, der vor der Uhrzeit des Computers liegt.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Pump %1 Start Date/Time Early</source>
        <translation>Startzeitpunkt von Pumpe %1 zu früh</translation>
    </message>
    <message>
        <source>You are specifying that Pump %1 starts at a specific UTC date/time that is earlier than the sample starting UTC date/time.  Are you sure you wish to proceed?</source>
        <translation>Pumpe %1 soll zu einem festen Zeitpunkt (UTC) starten, der vor dem Beginn der Probenahme (UTC) liegt.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Pump %1 Start Date/Time Late</source>
        <translation>Startzeitpunkt von Pumpe %1 zu spät</translation>
    </message>
    <message>
        <source>You are specifying that Pump %1 starts at a specific UTC date/time that is later than when the sample will stop.  Are you sure you wish to proceed?</source>
        <translation>Pumpe %1 soll zu einem festen Zeitpunkt (UTC) starten, der nach dem Ende der Probenahme liegt.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Pump %1 Delay Longer Than Sample Duration</source>
        <translation>Startverzögerung von Pumpe %1 länger als die Probenahme</translation>
    </message>
    <message>
        <source>You are specifying that the starting delay for Pump %1 is longer than the total sample duration.  Are you sure you wish to proceed?</source>
        <translation>Die Startverzögerung von Pumpe %1 ist länger als die gesamte Dauer der Probenahme.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Write configuration data to the ZYBv2.</source>
        <translation>Konfiguration in den ZYBv2 schreiben.</translation>
    </message>
    <message>
        <source>This operation will overwrite all existing ZYBv2 configuration data.  Are you sure you wish to proceed?</source>
        <translation>Dabei wird die gesamte Konfiguration im ZYBv2 überschrieben.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>SCD30 CO2 Forced Calibration.</source>
        <translation>Erzwungene CO2-Kalibrierung des SCD30.</translation>
    </message>
    <message>
        <source>This operation will force the SCD30 into a calibration mode assuming it is being exposed to a known concentration of CO2.  Are you sure you wish to proceed?</source>
        <translation>Der SCD30 wird dabei in einen Kalibriermodus versetzt, in der Annahme, dass er einer bekannten CO2-Konzentration ausgesetzt ist.  Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>a reply with a wrong checksum</source>
        <translation>eine Antwort mit falscher Prüfsumme</translation>
    </message>
    <message>
        <source>a reply whose length did not fit</source>
        <translation>eine Antwort mit unpassender Länge</translation>
    </message>
    <message>
        <source>an error text (see the console)</source>
        <translation>einen Fehlertext (siehe Konsole)</translation>
    </message>
    <message>
        <source>other values than those written</source>
        <translation>andere Werte als die geschriebenen</translation>
    </message>
    <message>
        <source>No answer on %1: the ZYBv2&apos;s command line did not show within 2 seconds. Is it the ZYBv2&apos;s port, and is the ZYBv2 switched on?</source>
        <translation>Keine Antwort an %1: Die Kommandozeile des ZYBv2 hat sich nicht innerhalb von 2 Sekunden gemeldet. Ist es der Port des ZYBv2, und ist der ZYBv2 eingeschaltet?</translation>
    </message>
    <message>
        <source>The ZYBv2 did not answer the question for its boards, asked four times.</source>
        <translation>Der ZYBv2 hat die Frage nach seinen Platinen nicht beantwortet (viermal gestellt).</translation>
    </message>
    <message>
        <source>The ZYBv2&apos;s list of boards was not understood; the tool left its command line.</source>
        <translation>Die Liste der Platinen des ZYBv2 war unverständlich; das Programm hat seine Kommandozeile verlassen.</translation>
    </message>
    <message>
        <source>Parameter %1 %2 failed four times; the last attempt got %3.</source>
        <translation>Parameter %1 %2 ist viermal gescheitert; der letzte Versuch erhielt %3.</translation>
    </message>
    <message>
        <source>The port %1 vanished: the ZYBv2 was unplugged or switched off.</source>
        <translation>Der Port %1 ist verschwunden: Der ZYBv2 wurde abgezogen oder ausgeschaltet.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Getrennt.</translation>
    </message>
    <message>
        <source>Connection closed.</source>
        <translation>Verbindung beendet.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Protokoll speichern…</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Log saved to %1</source>
        <translation>Protokoll gespeichert unter %1</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Das Protokoll konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
    <message>
        <source>The configuration is being read from the ZYBv2: this page takes no input until its values have been read.</source>
        <translation>Die Konfiguration wird aus dem ZYBv2 gelesen: Diese Seite nimmt keine Eingaben an, bis ihre Werte gelesen sind.</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Reading configuration: %1 of %2</source>
        <translation>Konfiguration wird gelesen: %1 von %2</translation>
    </message>
    <message>
        <source>Writing configuration: %1 of %2</source>
        <translation>Konfiguration wird geschrieben: %1 von %2</translation>
    </message>
    <message>
        <source>Setting the clock: %1 of %2</source>
        <translation>Uhr wird gestellt: %1 von %2</translation>
    </message>
    <message>
        <source>Reading the clock</source>
        <translation>Uhr wird ausgelesen</translation>
    </message>
    <message>
        <source>Starting the SCD30 calibration</source>
        <translation>SCD30-Kalibrierung wird gestartet</translation>
    </message>
    <message>
        <source>Configuration read: %1 parameters</source>
        <translation>Konfiguration gelesen: %1 Parameter</translation>
    </message>
    <message>
        <source>Configuration written: %1 parameters</source>
        <translation>Konfiguration geschrieben: %1 Parameter</translation>
    </message>
    <message>
        <source>Clock set and read back</source>
        <translation>Uhr gestellt und zurückgelesen</translation>
    </message>
    <message>
        <source>Clock read</source>
        <translation>Uhr ausgelesen</translation>
    </message>
    <message>
        <source>SCD30 calibration started</source>
        <translation>SCD30-Kalibrierung gestartet</translation>
    </message>
    <message>
        <source>Reading stopped after %1 of %2 parameters.</source>
        <translation>Lesen nach %1 von %2 Parametern unterbrochen.</translation>
    </message>
    <message>
        <source>Writing stopped after %1 of %2 parameters: the instrument now holds a partly written configuration.</source>
        <translation>Schreiben nach %1 von %2 Parametern unterbrochen: Das Gerät enthält jetzt eine teilweise geschriebene Konfiguration.</translation>
    </message>
    <message>
        <source>Setting the clock stopped before the clock was read back.</source>
        <translation>Stellen der Uhr unterbrochen, bevor die Uhr zurückgelesen wurde.</translation>
    </message>
    <message>
        <source>Reading the clock stopped.</source>
        <translation>Auslesen der Uhr unterbrochen.</translation>
    </message>
    <message>
        <source>The SCD30 calibration may not have started.</source>
        <translation>Die SCD30-Kalibrierung wurde möglicherweise nicht gestartet.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Verbindung mit %1 wird hergestellt…</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Verbindung wird getrennt…</translation>
    </message>
    <message>
        <source>%1: connecting</source>
        <translation>%1: Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>%1: connected</source>
        <translation>%1: verbunden</translation>
    </message>
    <message>
        <source>%1: connected, feature level %2</source>
        <translation>%1: verbunden, Funktionsstufe %2</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <translation>Ctrl+Shift+K</translation>
    </message>
    <message>
        <source>&amp;Read Configuration</source>
        <translation>Konfiguration &amp;lesen</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;Write Configuration</source>
        <translation>Konfiguration &amp;schreiben</translation>
    </message>
    <message>
        <source>&amp;Set RTC</source>
        <translation>&amp;Uhr stellen</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Read R&amp;TC</source>
        <translation>Uhr &amp;auslesen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation>Ctrl+Shift+T</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Instrument &amp;Console</source>
        <translation>Geräte&amp;konsole</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>&amp;About ZYBv2 Configurator</source>
        <translation>&amp;Über ZYBv2 Configurator</translation>
    </message>
    <message>
        <source>About ZYBv2 Configurator</source>
        <translation>Über ZYBv2 Configurator</translation>
    </message>
    <message>
        <source>ZYBv2 Configurator %1

Configures the ZYBv2 air sampler over its serial port.

Built with Qt %2, running on Qt %3.</source>
        <translation>ZYBv2 Configurator %1

Konfiguriert den Luftprobensammler ZYBv2 über seinen seriellen Port.

Erstellt mit Qt %2, läuft mit Qt %3.</translation>
    </message>
    <message>
        <source>The port %1 has vanished: the ZYBv2 was unplugged or switched off.</source>
        <translation>Der Port %1 ist verschwunden: Der ZYBv2 wurde abgezogen oder ausgeschaltet.</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>(unreadable)</source>
        <translation>(unlesbar)</translation>
    </message>
    <message>
        <source>No change: the window shows what was last read from the ZYBv2.</source>
        <translation>Keine Änderung: Das Fenster zeigt, was zuletzt aus dem ZYBv2 gelesen wurde.</translation>
    </message>
    <message>
        <source>unknown entry &quot;%1&quot;</source>
        <translation>unbekannter Eintrag „%1“</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes; a configuration is far smaller.</source>
        <translation>Die Datei ist größer als %1 Bytes; eine Konfiguration ist weit kleiner.</translation>
    </message>
    <message>
        <source>The file is nested deeper than a configuration ever is.</source>
        <translation>Die Datei ist tiefer verschachtelt, als eine Konfiguration je ist.</translation>
    </message>
    <message>
        <source>The file is not readable JSON (%1 at byte %2).</source>
        <translation>Die Datei ist kein lesbares JSON (%1 bei Byte %2).</translation>
    </message>
    <message>
        <source>The file holds no configuration object.</source>
        <translation>Die Datei enthält kein Konfigurationsobjekt.</translation>
    </message>
    <message>
        <source>The file is not a ZYBv2 configuration.</source>
        <translation>Die Datei ist keine ZYBv2-Konfiguration.</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>not a UTC date and time</source>
        <translation>kein Datum mit Uhrzeit in UTC</translation>
    </message>
    <message>
        <source>not a feature level (0 to 65535)</source>
        <translation>keine Funktionsstufe (0 bis 65535)</translation>
    </message>
    <message>
        <source>missing, or not a set of boards</source>
        <translation>fehlt oder ist keine Liste von Platinen</translation>
    </message>
    <message>
        <source>not a board of the ZYBv2</source>
        <translation>keine Platine des ZYBv2</translation>
    </message>
    <message>
        <source>not a board&apos;s configuration</source>
        <translation>keine Konfiguration einer Platine</translation>
    </message>
    <message>
        <source>not a board identifier</source>
        <translation>keine Platinenkennung</translation>
    </message>
    <message>
        <source>no settings</source>
        <translation>keine Einstellungen</translation>
    </message>
    <message>
        <source>not a setting of this board</source>
        <translation>keine Einstellung dieser Platine</translation>
    </message>
    <message>
        <source>not a value with its unit</source>
        <translation>kein Wert mit seiner Einheit</translation>
    </message>
    <message>
        <source>has no unit</source>
        <translation>hat keine Einheit</translation>
    </message>
    <message>
        <source>the unit must be %1</source>
        <translation>die Einheit muss %1 sein</translation>
    </message>
    <message>
        <source>not a set of read-only values</source>
        <translation>keine Liste schreibgeschützter Werte</translation>
    </message>
    <message>
        <source>not a read-only value</source>
        <translation>kein schreibgeschützter Wert</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>%1 is outside %2 to %3</source>
        <translation>%1 liegt außerhalb von %2 bis %3</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>keine ganze Zahl</translation>
    </message>
    <message>
        <source>finer than %1 decimal places</source>
        <translation>feiner als %1 Nachkommastellen</translation>
    </message>
    <message>
        <source>not true or false</source>
        <translation>weder true noch false</translation>
    </message>
    <message>
        <source>not a text</source>
        <translation>kein Text</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>holds a character the ZYBv2 cannot store</source>
        <translation>enthält ein Zeichen, das der ZYBv2 nicht speichern kann</translation>
    </message>
    <message>
        <source>not one of: %1</source>
        <translation>keiner von: %1</translation>
    </message>
    <message>
        <source>not a UTC date and time like 2025-06-01T08:00Z</source>
        <translation>kein Datum mit Uhrzeit in UTC wie 2025-06-01T08:00Z</translation>
    </message>
    <message>
        <source>of an unknown kind</source>
        <translation>unbekannter Art</translation>
    </message>
    <message>
        <source>ZYBv2 configuration (*.json)</source>
        <translation>ZYBv2-Konfiguration (*.json)</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Konfiguration laden</translation>
    </message>
    <message>
        <source>Save Configuration…</source>
        <translation>Konfiguration speichern…</translation>
    </message>
    <message>
        <source>Load Configuration…</source>
        <translation>Konfiguration laden…</translation>
    </message>
    <message>
        <source>Write and Verify</source>
        <translation>Schreiben und prüfen</translation>
    </message>
    <message>
        <source>Configuration written and verified: the ZYBv2 holds every setting as written.</source>
        <translation>Konfiguration geschrieben und geprüft: Der ZYBv2 hält jede Einstellung wie geschrieben.</translation>
    </message>
    <message>
        <source>The ZYBv2 does not hold what was written. The window now shows what the ZYBv2 holds.</source>
        <translation>Der ZYBv2 hält nicht, was geschrieben wurde. Das Fenster zeigt jetzt, was der ZYBv2 hält.</translation>
    </message>
    <message>
        <source>Put back unwritten changes?</source>
        <translation>Nicht geschriebene Änderungen wiederherstellen?</translation>
    </message>
    <message>
        <source>Configuration not saved: %1</source>
        <translation>Konfiguration nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The configuration could not be saved to %1.</source>
        <translation>Die Konfiguration konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Configuration saved to %1.</source>
        <translation>Konfiguration in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Configuration not loaded from %1; nothing changed.</source>
        <translation>Konfiguration aus %1 nicht geladen; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>%1 was not loaded; the window is unchanged.</source>
        <translation>%1 wurde nicht geladen; das Fenster ist unverändert.</translation>
    </message>
    <message>
        <source>The window is busy or not connected.</source>
        <translation>Das Fenster ist beschäftigt oder nicht verbunden.</translation>
    </message>
    <message>
        <source>Load cartridge and sorbent IDs?</source>
        <translation>Kartuschen- und Sorbens-IDs laden?</translation>
    </message>
    <message>
        <source>The file names other cartridge or sorbent IDs than the pages show. An ID names the cartridge fitted in this ZYBv2, and writing a new one records a new cartridge. Load the IDs from the file too?</source>
        <translation>Die Datei nennt andere Kartuschen- oder Sorbens-IDs, als die Seiten zeigen. Eine ID bezeichnet die in diesem ZYBv2 eingesetzte Kartusche, und das Schreiben einer neuen ID erfasst eine neue Kartusche. Die IDs auch aus der Datei laden?</translation>
    </message>
    <message>
        <source>%1 is outside what this ZYBv2 takes (%2 to %3)</source>
        <translation>%1 liegt außerhalb dessen, was dieser ZYBv2 annimmt (%2 bis %3)</translation>
    </message>
    <message>
        <source>not offered by this ZYBv2</source>
        <translation>von diesem ZYBv2 nicht angeboten</translation>
    </message>
    <message>
        <source>longer than the box takes</source>
        <translation>länger, als das Feld aufnimmt</translation>
    </message>
    <message>
        <source>outside the dates the box takes</source>
        <translation>außerhalb der Daten, die das Feld annimmt</translation>
    </message>
    <message>
        <source>not offered by this sensor</source>
        <translation>von diesem Sensor nicht angeboten</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; → &quot;%3&quot;</source>
        <translation>%1: „%2“ → „%3“</translation>
    </message>
    <message>
        <source>Changed, not yet written: %1</source>
        <translation>Geändert, noch nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message numerus="yes">
        <source>%n problems:</source>
        <translation>
            <numerusform>%n Problem:</numerusform>
            <numerusform>%n Probleme:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: written %2, the ZYBv2 holds %3</source>
        <translation>%1: geschrieben %2, der ZYBv2 hält %3</translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n settings differ from what was written.</source>
        <translation>
            <numerusform>Prüfung fehlgeschlagen: %n Einstellung weicht vom Geschriebenen ab.</numerusform>
            <numerusform>Prüfung fehlgeschlagen: %n Einstellungen weichen vom Geschriebenen ab.</numerusform>
        </translation>
    </message>
    <message>
        <source>Put the values you wrote back into the pages and write them again? No keeps what the ZYBv2 holds; the settings that differ stay marked.</source>
        <translation>Sollen die geschriebenen Werte wieder in die Seiten eingetragen und erneut geschrieben werden? Mit Nein bleibt, was der ZYBv2 hält; die abweichenden Einstellungen bleiben markiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n settings differ:</source>
        <translation>
            <numerusform>%n Einstellung weicht ab:</numerusform>
            <numerusform>%n Einstellungen weichen ab:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Written values put back: %n settings; press Write to send them.</source>
        <translation>
            <numerusform>Geschriebene Werte wieder eingetragen: %n Einstellung; zum Senden Schreiben drücken.</numerusform>
            <numerusform>Geschriebene Werte wieder eingetragen: %n Einstellungen; zum Senden Schreiben drücken.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unwritten changes kept; they are offered again when this ZYBv2 is connected.</source>
        <translation>
            <numerusform>%n nicht geschriebene Änderung aufbewahrt; sie wird wieder angeboten, wenn dieser ZYBv2 verbunden wird.</numerusform>
            <numerusform>%n nicht geschriebene Änderungen aufbewahrt; sie werden wieder angeboten, wenn dieser ZYBv2 verbunden wird.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The last connection to this ZYBv2 ended while the window held %n changes that were not written. Put them back into the pages? Nothing is written until you press Write.</source>
        <translation>
            <numerusform>Die letzte Verbindung zu diesem ZYBv2 endete, als das Fenster %n nicht geschriebene Änderung enthielt. Soll sie wieder in die Seiten eingetragen werden? Geschrieben wird erst, wenn Sie Schreiben drücken.</numerusform>
            <numerusform>Die letzte Verbindung zu diesem ZYBv2 endete, als das Fenster %n nicht geschriebene Änderungen enthielt. Sollen sie wieder in die Seiten eingetragen werden? Geschrieben wird erst, wenn Sie Schreiben drücken.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes:</source>
        <translation>
            <numerusform>%n Änderung:</numerusform>
            <numerusform>%n Änderungen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unwritten changes put back: %n settings; press Write to send them.</source>
        <translation>
            <numerusform>Nicht geschriebene Änderungen wiederhergestellt: %n Einstellung; zum Senden Schreiben drücken.</numerusform>
            <numerusform>Nicht geschriebene Änderungen wiederhergestellt: %n Einstellungen; zum Senden Schreiben drücken.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: the pages show %2 instead</source>
        <translation>%1: die Seiten zeigen stattdessen %2</translation>
    </message>
    <message numerus="yes">
        <source>Configuration loaded from %1: %n settings changed; press Write to send them.</source>
        <translation>
            <numerusform>Konfiguration aus %1 geladen: %n Einstellung geändert; zum Senden Schreiben drücken.</numerusform>
            <numerusform>Konfiguration aus %1 geladen: %n Einstellungen geändert; zum Senden Schreiben drücken.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n parts passed over:</source>
        <translation>
            <numerusform>%n Teil übergangen:</numerusform>
            <numerusform>%n Teile übergangen:</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;h1&gt;Ready to Connect to ZYBv2&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Bereit zur Verbindung mit dem ZYBv2&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Attach USB cable from computer to ZYBv2.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Verbinden Sie den Computer per USB-Kabel mit dem ZYBv2.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Turn on ZYBv2.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Schalten Sie den ZYBv2 ein.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Select appropriate USB port from the dropdown list.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Wählen Sie den passenden USB-Port aus der Liste.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the CONNECT button to attempt connection to the USB device.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Mit der Schaltfläche VERBINDEN stellen Sie die Verbindung zum USB-Gerät her.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Connected to ZYBv2.&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Mit dem ZYBv2 verbunden.&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Initial configuration has been read from the ZYBv2.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Die anfängliche Konfiguration wurde aus dem ZYBv2 gelesen.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Select from the tabs to configure settings for a specific board in the ZYBv2.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Wählen Sie einen Reiter, um die Einstellungen einer Platine des ZYBv2 zu konfigurieren.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the READ CONFIGURATION button to re-read existing ZYBv2 configuration from device.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Mit der Schaltfläche KONFIGURATION LESEN lesen Sie die vorhandene Konfiguration erneut aus dem ZYBv2.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the WRITE CONFIGURATION button to write new ZYBv2 configuration to device.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Mit der Schaltfläche KONFIGURATION SCHREIBEN schreiben Sie die neue Konfiguration in den ZYBv2.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the DISCONNECT button to disconnect from the ZYBv2.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Mit der Schaltfläche TRENNEN trennen Sie die Verbindung zum ZYBv2.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>Parameter %1 %2 (%3) failed four times; the last attempt got %4.</source>
        <translation>Parameter %1 %2 (%3) ist viermal fehlgeschlagen; der letzte Versuch erhielt %4.</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more.</source>
        <translation>
            <numerusform>… und %n weitere.</numerusform>
            <numerusform>… und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>MM/dd/yyyy hh:mm:ss</source>
        <translation>dd.MM.yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>Pump %1</source>
        <translation>Pumpe %1</translation>
    </message>
    <message>
        <source>On %1 @ %2</source>
        <translation>Am %1 um %2</translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>On %1/%2/%3 @ %4:%5</source>
        <extracomment>%1 month, %2 day, %3 year, %4 hour, %5 minute</extracomment>
        <translation>Am %2.%1.%3 um %4:%5</translation>
    </message>
    <message>
        <source>Pumps C and D</source>
        <translation>Pumpen C und D</translation>
    </message>
    <message>
        <source>Alphasense sensor %1 holds NO2 algorithm %2, which the write cannot carry: it will be replaced by algorithm %3 (0: none).</source>
        <translation>Alphasense-Sensor %1 hat den NO2-Algorithmus %2 gespeichert, den das Schreiben nicht übertragen kann: Er wird durch den Algorithmus %3 ersetzt (0: keiner).</translation>
    </message>
    <message>
        <source>the entry &quot;%1&quot; appears more than once</source>
        <translation>der Eintrag „%1“ kommt mehr als einmal vor</translation>
    </message>
    <message>
        <source>The file&apos;s format version is %1; this tool reads versions %2 to %3.</source>
        <translation>Die Formatversion der Datei ist %1; dieses Programm liest die Versionen %2 bis %3.</translation>
    </message>
    <message>
        <source>not a list of this board&apos;s settings</source>
        <translation>keine Liste von Einstellungen dieser Platine</translation>
    </message>
    <message>
        <source>&quot;held&quot; is not true or false</source>
        <translation>„held“ ist weder true noch false</translation>
    </message>
    <message>
        <source>not a code from 0 to %1</source>
        <translation>kein Code von 0 bis %1</translation>
    </message>
    <message>
        <source>outside the years 2000 to 2127</source>
        <translation>außerhalb der Jahre 2000 bis 2127</translation>
    </message>
    <message>
        <source>not one of the values the pages offer</source>
        <translation>keiner der Werte, die die Seiten anbieten</translation>
    </message>
    <message>
        <source>code %1, which the pages cannot show</source>
        <translation>Code %1, den die Seiten nicht anzeigen können</translation>
    </message>
    <message>
        <source>holds a control character the box cannot show</source>
        <translation>enthält ein Steuerzeichen, das das Feld nicht anzeigen kann</translation>
    </message>
    <message>
        <source>no valid date and time</source>
        <translation>kein gültiges Datum mit Uhrzeit</translation>
    </message>
    <message>
        <source>outside the years 2000 to 2099 the pages show</source>
        <translation>außerhalb der Jahre 2000 bis 2099, die die Seiten anzeigen</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Loaded from %1.</source>
        <translation>Aus %1 geladen.</translation>
    </message>
    <message>
        <source>These parts of the file were passed over:</source>
        <translation>Diese Teile der Datei wurden übergangen:</translation>
    </message>
    <message>
        <source>Edited and not written:</source>
        <translation>Bearbeitet und nicht geschrieben:</translation>
    </message>
    <message>
        <source>this ZYBv2 has no such board</source>
        <translation>dieser ZYBv2 hat keine solche Platine</translation>
    </message>
    <message>
        <source>needs feature level %1; this ZYBv2 has %2</source>
        <translation>erfordert Funktionsstufe %1; dieser ZYBv2 hat %2</translation>
    </message>
    <message>
        <source>not fitted on this ZYBv2</source>
        <translation>in diesem ZYBv2 nicht eingebaut</translation>
    </message>
    <message>
        <source>%1; this ZYBv2 keeps %2</source>
        <translation>%1; dieser ZYBv2 behält %2</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message numerus="yes">
        <source>The file was saved with %n settings edited but not yet written to the ZYBv2 it came from.</source>
        <translation>
            <numerusform>Die Datei wurde mit %n Einstellung gespeichert, die bearbeitet, aber noch nicht in den ZYBv2 geschrieben war, von dem sie stammt.</numerusform>
            <numerusform>Die Datei wurde mit %n Einstellungen gespeichert, die bearbeitet, aber noch nicht in den ZYBv2 geschrieben waren, von dem sie stammt.</numerusform>
        </translation>
    </message>
    <message>
        <source>lock %1</source>
        <translation>Sperrdatei %1</translation>
    </message>
    <message>
        <source>%1, process %2, lock %3</source>
        <translation>%1, Prozess %2, Sperrdatei %3</translation>
    </message>
    <message>
        <source>%1 is in use by another program (%2). Close that program, then connect again.</source>
        <translation>%1 wird von einem anderen Programm benutzt (%2). Schließen Sie dieses Programm und verbinden Sie dann erneut.</translation>
    </message>
    <message>
        <source>%1 is in use by another program (%2). Close the program that holds the port, then connect again.</source>
        <translation>%1 wird von einem anderen Programm benutzt (%2). Schließen Sie das Programm, das den Port belegt, und verbinden Sie dann erneut.</translation>
    </message>
    <message>
        <source>%1 may not be opened by your user account (%2). Join the group dialout (on some systems uucp), log in again, then connect again.</source>
        <translation>%1 darf von Ihrem Benutzerkonto nicht geöffnet werden (%2). Treten Sie der Gruppe dialout bei (auf manchen Systemen uucp), melden Sie sich neu an und verbinden Sie dann erneut.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Not connected: %1 sent text for %n second(s) but never the ZYBv2&apos;s prompt. The ZYBv2 may be busy measuring, or another device is on this port; the tool left its command line.</source>
        <translation>
            <numerusform>Nicht verbunden: %1 sandte %n Sekunde lang Text, aber nie die Eingabeaufforderung des ZYBv2. Der ZYBv2 misst vielleicht gerade, oder an diesem Port hängt ein anderes Gerät; das Programm hat seine Befehlszeile verlassen.</numerusform>
            <numerusform>Nicht verbunden: %1 sandte %n Sekunden lang Text, aber nie die Eingabeaufforderung des ZYBv2. Der ZYBv2 misst vielleicht gerade, oder an diesem Port hängt ein anderes Gerät; das Programm hat seine Befehlszeile verlassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Instrument Console</source>
        <translation>Gerätekonsole</translation>
    </message>
    <message>
        <source>The SCD30 is calibrated to %1 ppm CO2.</source>
        <translation>Der SCD30 wird auf %1 ppm CO2 kalibriert.</translation>
    </message>
    <message>
        <source>Details…</source>
        <translation>Details…</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Reading cancelled after %1 of %2 parameters.</source>
        <translation>Lesen nach %1 von %2 Parametern abgebrochen.</translation>
    </message>
    <message>
        <source>Writing cancelled after %1 of %2 parameters: the instrument now holds a partly written configuration.</source>
        <translation>Schreiben nach %1 von %2 Parametern abgebrochen: Das Gerät hält jetzt eine teilweise geschriebene Konfiguration.</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Connecting to %1 cancelled; the port is closed.</source>
        <translation>Verbindung mit %1 abgebrochen; der Port ist geschlossen.</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>&amp;Troubleshooting</source>
        <translation>&amp;Fehlersuche</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Fehlersuche</translation>
    </message>
    <message>
        <source>No setting differs from what was read; every setting is written as the window shows it.</source>
        <translation>Keine Einstellung weicht vom Gelesenen ab; jede Einstellung wird so geschrieben, wie das Fenster sie zeigt.</translation>
    </message>
    <message>
        <source>Nothing written: the question was answered No.</source>
        <translation>Nichts geschrieben: Die Frage wurde mit Nein beantwortet.</translation>
    </message>
    <message>
        <source>The window holds no edits that are not written to the ZYBv2.</source>
        <translation>Das Fenster enthält keine Änderungen, die nicht in den ZYBv2 geschrieben sind.</translation>
    </message>
    <message numerus="yes">
        <source>%n unwritten edit(s) are kept and offered again when this ZYBv2 is connected.</source>
        <translation>
            <numerusform>%n nicht geschriebene Änderung wird aufbewahrt und wieder angeboten, wenn dieser ZYBv2 verbunden wird.</numerusform>
            <numerusform>%n nicht geschriebene Änderungen werden aufbewahrt und wieder angeboten, wenn dieser ZYBv2 verbunden wird.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n edit(s) not written to the ZYBv2 will be lost.</source>
        <translation>
            <numerusform>%n nicht in den ZYBv2 geschriebene Änderung geht verloren.</numerusform>
            <numerusform>%n nicht in den ZYBv2 geschriebene Änderungen gehen verloren.</numerusform>
        </translation>
    </message>
    <message>
        <source>Pump %1 starts %2 after the sample starts; the sample runs for %3.</source>
        <translation>Pumpe %1 startet %2 nach Beginn der Probenahme; die Probenahme dauert %3.</translation>
    </message>
    <message>
        <source>%1 d %2 h %3 min</source>
        <translation>%1 d %2 h %3 min</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Initial configuration is being read from the ZYBv2&amp;#8230;&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Die anfängliche Konfiguration wird aus dem ZYBv2 gelesen&amp;#8230;&lt;/h2&gt;</translation>
    </message>
    <message numerus="yes">
        <source>%n settings differ from what was read and change in the ZYBv2.</source>
        <translation>
            <numerusform>%n Einstellung weicht vom Gelesenen ab und ändert sich im ZYBv2.</numerusform>
            <numerusform>%n Einstellungen weichen vom Gelesenen ab und ändern sich im ZYBv2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing written: the write was cancelled before its first parameter was sent.</source>
        <translation>Nichts geschrieben: Das Schreiben wurde abgebrochen, bevor sein erster Parameter gesendet war.</translation>
    </message>
    <message>
        <source>Nothing written: the write stopped before its first parameter was sent.</source>
        <translation>Nichts geschrieben: Das Schreiben endete, bevor sein erster Parameter gesendet war.</translation>
    </message>
    <message>
        <source>The read was cancelled before this page: it does not show what the ZYBv2 holds, and takes no input. Read Configuration reads it.</source>
        <translation>Das Lesen wurde vor dieser Seite abgebrochen: Sie zeigt nicht, was der ZYBv2 enthält, und nimmt keine Eingaben an. „Konfiguration lesen“ liest sie.</translation>
    </message>
    <message>
        <source>The connection stays; the pages not read take no input, and Write waits for a complete Read Configuration.</source>
        <translation>Die Verbindung bleibt; die nicht gelesenen Seiten nehmen keine Eingaben an, und „Konfiguration schreiben“ wartet, bis „Konfiguration lesen“ vollständig gelaufen ist.</translation>
    </message>
    <message>
        <source>%1: disconnecting</source>
        <translation>%1: wird getrennt</translation>
    </message>
    <message>
        <source>Quit ZYBv2 Configurator</source>
        <translation>ZYBv2 Configurator beenden</translation>
    </message>
    <message numerus="yes">
        <source>The window holds %n edit(s) not written to the ZYBv2; quitting loses them.</source>
        <translation>
            <numerusform>Das Fenster enthält %n Änderung, die nicht in den ZYBv2 geschrieben ist; beim Beenden geht sie verloren.</numerusform>
            <numerusform>Das Fenster enthält %n Änderungen, die nicht in den ZYBv2 geschrieben sind; beim Beenden gehen sie verloren.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Save them to a file, discard them, or stay?</source>
        <translation>
            <numerusform>In eine Datei speichern, verwerfen oder bleiben?</numerusform>
            <numerusform>In eine Datei speichern, verwerfen oder bleiben?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>They can be saved to a file once the job has ended. Discard them, or stay?</source>
        <translation>
            <numerusform>In eine Datei speichern lässt sie sich, sobald der Vorgang beendet ist. Verwerfen oder bleiben?</numerusform>
            <numerusform>In eine Datei speichern lassen sie sich, sobald der Vorgang beendet ist. Verwerfen oder bleiben?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Save to File…</source>
        <translation>In Datei &amp;speichern…</translation>
    </message>
    <message>
        <source>&amp;Discard and Quit</source>
        <translation>&amp;Verwerfen und beenden</translation>
    </message>
    <message>
        <source>S&amp;tay</source>
        <translation>&amp;Bleiben</translation>
    </message>
    <message numerus="yes">
        <source>%n edit(s) not written to the ZYBv2 will be replaced by what the ZYBv2 holds.</source>
        <translation>
            <numerusform>%n nicht in den ZYBv2 geschriebene Änderung wird durch das ersetzt, was der ZYBv2 enthält.</numerusform>
            <numerusform>%n nicht in den ZYBv2 geschriebene Änderungen werden durch das ersetzt, was der ZYBv2 enthält.</numerusform>
        </translation>
    </message>
    <message>
        <source>manual.md</source>
        <comment>the file name of the manual in this language</comment>
        <translation>manual_de.md</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <comment>the manual&apos;s heading of its troubleshooting</comment>
        <translation>Fehlersuche</translation>
    </message>
    <message>
        <source>Written %1; the ZYBv2 holds %2, and this field now shows what it holds.</source>
        <translation>Geschrieben %1; der ZYBv2 enthält %2, und dieses Feld zeigt jetzt, was er enthält.</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Reading the initial configuration was cancelled: use READ CONFIGURATION to read the pages still veiled.&lt;/h2&gt;</source>
        <translation>&lt;br&gt;&lt;h2&gt;Das Lesen der anfänglichen Konfiguration wurde abgebrochen: Mit KONFIGURATION LESEN lesen Sie die noch verschleierten Seiten.&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>LPM</source>
        <translation>l/min</translation>
    </message>
    <message>
        <source>mLPM</source>
        <translation>ml/min</translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>s</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>%1 is outside the %2 to %3 the pages show</source>
        <translation>%1 liegt außerhalb der %2 bis %3, die die Seiten zeigen</translation>
    </message>
    <message>
        <source>longer than the %1 characters the box takes</source>
        <translation>länger als die %1 Zeichen, die das Feld aufnimmt</translation>
    </message>
    <message>
        <source>this ZYBv2 does not have it</source>
        <translation>dieser ZYBv2 hat es nicht</translation>
    </message>
    <message>
        <source>chosen without %1; this ZYBv2 keeps %2</source>
        <translation>ohne %1 gewählt; dieser ZYBv2 behält %2</translation>
    </message>
    <message>
        <source>the file holds only part of it; this ZYBv2 keeps %1</source>
        <translation>die Datei enthält nur einen Teil davon; dieser ZYBv2 behält %1</translation>
    </message>
    <message>
        <source>%1 on the ZYBv2 it was saved from; this ZYBv2 keeps %2</source>
        <translation>%1 auf dem ZYBv2, von dem die Datei stammt; dieser ZYBv2 behält %2</translation>
    </message>
    <message>
        <source>%1 (held as read)</source>
        <translation>%1 (wie gelesen beibehalten)</translation>
    </message>
</context>
</TS>

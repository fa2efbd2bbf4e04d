<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small translation for the tests: a few form and box texts, and texts
     the window builds at run time, which must not pick it up. -->
<TS version="2.1" language="eo">
<context>
    <name>ZYB_Configurator</name>
    <message>
        <source>ZYB_Configurator</source>
        <translation>ZYB-Agordilo</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Konekti</translation>
    </message>
    <message>
        <source>Mainboard</source>
        <translation>Ĉefplato</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Neniu</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Ready to Connect to ZYBv2&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Preta por konekti al ZYBv2&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Connected to ZYBv2.&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Konektita al ZYBv2.&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Read configuration data from the ZYBv2.</source>
        <translation>Legi la agordon de la ZYBv2.</translation>
    </message>
    <message>
        <source>This operation will overwrite any changes you&apos;ve made in the program but haven&apos;t written to the ZYBv2 yet.  Are you sure you wish to proceed?</source>
        <translation>Tio forigos la ŝanĝojn ankoraŭ ne skribitajn al la ZYBv2.  Ĉu daŭrigi?</translation>
    </message>
    <message>
        <source>Write configuration data to the ZYBv2.</source>
        <translation>Skribi la agordon al la ZYBv2.</translation>
    </message>
    <message>
        <source>This operation will overwrite all existing ZYBv2 configuration data.  Are you sure you wish to proceed?</source>
        <translation>Tio anstataŭigos la tutan agordon de la ZYBv2.  Ĉu daŭrigi?</translation>
    </message>
    <message>
        <source>Pump %1 Delay Longer Than Sample Duration</source>
        <translation>Pumpilo %1 atendas pli longe ol la specimenado</translation>
    </message>
</context>
</TS>
